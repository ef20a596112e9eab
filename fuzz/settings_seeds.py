#!/usr/bin/env python3
"""Makes the settings part of the fuzz seeds from the sample board's
settings file, sample/zentra.dat: the whole of each settings seed of the
item reader, and what comes before the NUL in each seed of the graph run
(the logon list after it is the seed's own). Each seed changes the sample
only where it tries something.

Usage: fuzz/settings_seeds.py          rewrite the seeds in fuzz/corpus
       fuzz/settings_seeds.py --check  write nothing; fail, naming each
                                       seed that differs
"""

from __future__ import annotations

import os
import sys
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLE = os.path.join(HERE, os.pardir, "sample", "zentra.dat")
CORPUS = os.path.join(HERE, "corpus")


@dataclass
class Variant:
    """The sample with some lines (numbered from 1) replaced, cut after
    `lines` lines, with other line ends, behind a leading byte."""
    replaced: dict = field(default_factory=dict)
    lines: int | None = None
    line_end: bytes = b"\r\n"
    lead: bytes = b""


# The graph run's boards hold their list in logs/ beside zentra.dat.
IN_SCRATCH = {2: b"logs"}
GRAPH_RUN = {
    "typical": Variant(IN_SCRATCH),
    "empty_list": Variant(IN_SCRATCH),
    "eof_mark": Variant(IN_SCRATCH),
    "midnight_and_odd_times": Variant(IN_SCRATCH),
    "overflow": Variant(IN_SCRATCH),
    "trailing_blanks": Variant(IN_SCRATCH),
    "missing_logs": Variant({2: b"nologs"}),
    "output_in_missing_dir": Variant({**IN_SCRATCH, 3: b"nowhere\\graph.asc"}),
    "output_is_directory": Variant({**IN_SCRATCH, 3: b"logs"}),
    "quoted_and_commas": Variant({2: b'"logs"', 3: b'"out, file.asc"'}),
    "short_settings": Variant(IN_SCRATCH, lines=4),
    "lf_settings_and_lines": Variant({1: b"", **IN_SCRATCH}, line_end=b"\n"),
}
# The item reader's first byte is the size of the blocks it is read in.
ITEM_READER = {
    "settings": Variant({2: b"\\bbs\\logs", 3: b'"graph, today.asc"'}, lead=b"\x03"),
    "settings_lf": Variant({2: b"/var/bbs/logs", 3: b"  graph.asc  "}, line_end=b"\n", lead=b"\x04"),
}


def settings(sample: list, variant: Variant) -> bytes:
    lines = [variant.replaced.get(number, line) for number, line in enumerate(sample, 1)]
    return variant.lead + b"".join(line + variant.line_end for line in lines[:variant.lines])


def seeds(sample: list) -> dict:
    """Each seed's path and the bytes it must hold."""
    wanted = {}
    for name, variant in GRAPH_RUN.items():
        path = os.path.join(CORPUS, "graph_run", name)
        with open(path, "rb") as f:
            _, nul, logon_list = f.read().partition(b"\0")
        wanted[path] = settings(sample, variant) + b"\0" + logon_list
    for name, variant in ITEM_READER.items():
        wanted[os.path.join(CORPUS, "item_reader", name)] = settings(sample, variant)
    return wanted


def main() -> int:
    check = sys.argv[1:] == ["--check"]
    with open(SAMPLE, "rb") as f:
        sample = f.read().split(b"\r\n")[:-1]
    differ = []
    for path, data in seeds(sample).items():
        with open(path, "rb") as f:
            if f.read() == data:
                continue
        differ.append(os.path.relpath(path, os.path.join(HERE, os.pardir)))
        if not check:
            with open(path, "wb") as f:
                f.write(data)
    if check and differ:
        print("settings seeds not made from sample/zentra.dat: " + ", ".join(differ))
        print("run fuzz/settings_seeds.py to make them again")
        return 1
    print(("rewritten: " + ", ".join(differ)) if differ and not check else "settings seeds: as sample/zentra.dat makes them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
