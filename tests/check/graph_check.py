#!/usr/bin/env python3
"""Runs the program's graph mode on many generated cases and compares every
byte it writes with the reference model in graph_model.py.

Each case is a scratch working directory with a settings file, a board tree
and perhaps an older graph file, and a faked date.  The console stream, the
exit status and the whole scratch tree after the run (the new graph file, or
an older one that must be left alone) are compared with the model.

    graph_check.py --binary PATH [--cases N] [--seed S]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import datetime
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bounded_run  # noqa: E402
import fake_clock  # noqa: E402
import graph_model as model  # noqa: E402

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)
# The sample board's settings file, whose colours the known day is drawn in.
with open(os.path.join(TOP, "sample", "zentra.dat"), "rb") as sample:
    SAMPLE_SETTINGS = sample.read().split(b"\r\n")[:-1]
# The graph file of a known day (yesterday 03/14/95, two calls, the sample
# settings), as the program's own tests pin it.
with open(os.path.join(TOP, "src", "app", "testdata", "graph_031495.asc"), "rb") as pinned:
    REFERENCE_GRAPH = pinned.read()
# The week that ends on it, with the lists of the end-to-end test.
KNOWN_WEEK = os.path.join(TOP, "src", "app", "testdata", "week_031495.asc")

# Stands for the scratch directory's absolute path, written DOS style, inside
# generated file contents.
ROOT = b"<ROOT>"


@dataclass
class Case:
    seed: int
    index: int
    today: tuple[int, int, int]
    # Relative path -> file bytes, or None for a directory.
    tree: dict = field(default_factory=dict)
    tags: list = field(default_factory=list)
    attempt: int = 0
    # A "/" anywhere in the arguments, joined by blanks, selects graph mode.
    arguments: list = field(default_factory=lambda: ["/"])
    # The clock of the run, when it is not `today` (a run with --day).
    clock: tuple | None = None

    @property
    def name(self) -> str:
        return f"seed {self.seed} case {self.index}" + (f" (attempt {self.attempt})" if self.attempt else "")


# ---------------------------------------------------------------- generation

ALIAS_WORDS = [
    "Night", "Owl", "Byte", "Rider", "Dark", "Star", "Modem", "Blue", "Wolf", "Ghost",
    "Data", "Lord", "Pixel", "Zed", "Captain", "Crunch", "Red", "Baron", "Silent", "Bob",
]
CONNECTIONS = ["LOCAL", "2400", "9600", "14400", "28800", "33600", "38400", "TELNET"]
TIME_ODDITIES = [
    b"24:00", b"99:99", b"-1:00", b"23:60", b" 9:05", b"ab:cd", b"  :  ", b"9", b".5:.5",
    b"-5:-5", b"00:00", b"23:59", b"12:3", b"1.5:2", b"-9:-9", b"+1:+1", b"1E:05", b"",
]
COUNTER_ODDITIES = [
    b"999", b"1E4", b"5E5", b" -5", b"-.5", b"2.5", b"1.5", b"0.5", b"3.5", b"&HF",
    b"&h1", b"&o7", b"&O1", b"1E3", b"1D2", b"1 2", b"abc", b"3a ", b"   ", b"+7 ", b"--5",
    b"5-3", b"1e-", b".5E", b"-0 ", b"1.5", b"-2.", b"\t 4", b"",
]
FOREGROUND_NAMES = list(model.FOREGROUND)
BACKGROUND_NAMES = list(model.BACKGROUND)
ODD_COLOURS = [b"Black", b"RED", b"lightblue", b"light  blue", b"", b"purple", b"White", b"grey", b"yellow"]


def gen_today(rng: random.Random) -> tuple[int, int, int]:
    kind = rng.random()
    year = rng.choice([1980, 1994, 1995, 1996, 1999, 2000, 2001, 2009, 2010, 2024, 2100, 2400, 1900]) \
        if rng.random() < 0.5 else rng.randint(1901, 2099)
    if kind < 0.15:
        return (year, 1, 1)
    if kind < 0.30:
        return (year, 3, 1)
    if kind < 0.50:
        return (year, rng.randint(1, 12), 1)
    if kind < 0.55:
        return (year, 1, 2)
    month = rng.randint(1, 12)
    length = 29 if month == 2 and model.is_leap_year(year) else model.MONTH_LENGTHS[month - 1]
    return (year, month, rng.randint(1, length))


def hhmm(minute_of_day: int) -> bytes:
    return b"%02d:%02d" % divmod(minute_of_day % 1440, 60)


def exact(text: bytes, width: int) -> bytes:
    return text[:width].ljust(width, b" ")


def board_line(alias: bytes, node: int, connection: bytes, time_on: bytes, time_off: bytes,
               minutes: int, counters: list[int], newer: bool = False) -> bytes:
    """One call as a board appends it to its logon list (without the line end)."""
    counter_text = b"".join((b" %02d" % c) if newer else (b"%3d" % c) for c in counters)
    return b"".join([exact(alias, 25), b" ", b"%2d" % node, b" ", exact(connection, 8), b" ", time_on, b" ",
                     time_off, b" ", b"%3d" % minutes, counter_text])


def logon_line(rng: random.Random, odd: float) -> bytes:
    words = rng.sample(ALIAS_WORDS, rng.randint(1, 3))
    alias = " ".join(words)
    if rng.random() < 0.08:
        alias = f"{words[0]}, {rng.choice(ALIAS_WORDS)}"
    start = rng.randrange(1440)
    duration = rng.choice([0, 1, 5, 9, 10, 25, 60, 179]) if rng.random() < 0.3 else rng.randint(0, 120)
    counters = [rng.choice([0, 0, 1, 2, 5, 12, 40, 99]) for _ in range(6)]
    line = bytearray(board_line(alias.encode(), rng.randint(1, 16), rng.choice(CONNECTIONS).encode(), hhmm(start),
                                hhmm(start + duration), min(duration, 999), counters, rng.random() < 0.3))
    if rng.random() < odd:
        time_field = rng.choice([38, 44])
        line[time_field : time_field + 5] = exact(rng.choice(TIME_ODDITIES), 5)
    if rng.random() < odd:
        counter_field = rng.choice([50, 53, 56, 65, 68])
        line[counter_field : counter_field + 3] = exact(rng.choice(COUNTER_ODDITIES), 3)
    if rng.random() < odd / 20:
        # Totals this large need all 32 bits, and two of them may not fit.
        counter_field = rng.choice([50, 53, 56, 65, 68])
        line[counter_field : counter_field + 3] = rng.choice([b"1E9", b"2E9", b"9E8"])
    return bytes(line)


def mutate_line(rng: random.Random, line: bytes) -> bytes:
    """One adversarial change of a line's bytes."""
    choice = rng.randrange(12)
    if choice == 0:
        return b""
    if choice == 1:
        return bytes(rng.choice(b" \t") for _ in range(rng.randint(1, 6)))
    if choice == 2:
        return line[: rng.choice([0, 10, 38, 39, 43, 48, 49, 50, 53, 59, 66, 67, 70, 71])]
    if choice == 3:
        if rng.random() < 0.3:
            return line + bytes(rng.choice(b"abcxyz0123 ") for _ in range(rng.randint(200, 3000)))
        return line + b" extra text after the counters" * rng.randint(1, 4)
    if choice == 4:
        return rng.choice([b" ", b"\t", b"  \t", b"\x00"]) * rng.randint(1, 2) + line
    if choice == 5:
        at = rng.randrange(len(line) + 1)
        return line[:at] + rng.choice([b",", b", ", b"\t", b"\x00", b'"']) + line[at:]
    if choice == 6:
        at = rng.randrange(26)
        control = bytes([rng.choice([0x01, 0x07, 0x08, 0x0C, 0x1B, 0x7F, 0x80, 0xB0, 0xCD, 0xFF, 0x09])])
        return line[:at] + control + line[at + 1 :]
    if choice == 7:
        # A quoted alias: the item ends at the closing quote, and what stands
        # after it (not a comma or a line end) begins another item.
        return b'"' + line[:24].rstrip() + b'"' + line[24:]
    if choice == 8:
        return line + b" " * rng.randint(1, 5)
    if choice == 9:
        return b'"' + line + (b'"' if rng.random() < 0.7 else b"")
    if choice == 10:
        return line.replace(b" ", b"\t", 1)
    return line + b"," + line


def gen_list(rng: random.Random, tags: list) -> bytes:
    roll = rng.random()
    if roll < 0.05:
        count = 0
    elif roll < 0.12:
        count = rng.randint(513, 1100)
        tags.append("many items")
    elif roll < 0.16:
        count = rng.randint(300, 700)
        tags.append("busy day")
    else:
        count = rng.randint(1, 40)
    odd = rng.choice([0.0, 0.05, 0.2, 0.5])
    mutation = rng.choice([0.0, 0.0, 0.05, 0.2])
    data = bytearray()
    for _ in range(count):
        line = logon_line(rng, odd)
        if rng.random() < mutation:
            line = mutate_line(rng, line)
        data += line
        if rng.random() < mutation:
            data += rng.choice([b"\n", b"\r", b"\n\r", b"\r\n\r\n", b"\r\r\n", b"\r\x00\n", b"\n\n"])
        else:
            data += b"\r\n"
    if data and rng.random() < 0.08:
        # Put a line end, or the end mark, across a boundary where a reader
        # working in blocks has to carry its state from one block to the next.
        boundary = rng.choice([512, 1024, 4096, 8192, 16384, 65536])
        filler = b"x" * max(0, boundary - 1 - data.find(b"\r"))
        data = bytearray(filler + data) if boundary < 4096 or rng.random() < 0.5 else data
        if len(data) > boundary and rng.random() < 0.3:
            data = data[:boundary] + b"\x1a" + data[boundary:]
    ending = rng.random()
    if ending < 0.1 and data:
        data = data[:-2]
    elif ending < 0.2:
        data += b"\x1a"
        if rng.random() < 0.5:
            data += b"bytes after the end mark\r\n" + b"\x1a"
    elif ending < 0.23:
        data += b"\t"
    if rng.random() < 0.1:
        # A whole list as a Unix or an old Mac editor saves it.
        data = bytearray(data.replace(b"\r\n", rng.choice([b"\n", b"\r", b"\n\r"])))
    return bytes(data)


def settings_value(rng: random.Random, value: bytes, decorate: float) -> bytes:
    if rng.random() >= decorate:
        return value
    choice = rng.randrange(4)
    if choice == 0:
        return b'"' + value + b'"'
    if choice == 1:
        return rng.choice([b" ", b"  ", b"\t", b" \t"]) + value
    if choice == 2:
        return value + b"   "
    return b'  "' + value + b'"  '


def colour_names(rng: random.Random) -> list[bytes]:
    names = []
    for k in range(model.COLOUR_NAMES):
        pool = FOREGROUND_NAMES if k < model.GRAPH_PARTS else BACKGROUND_NAMES
        if rng.random() < 0.15:
            names.append(rng.choice(ODD_COLOURS))
        elif rng.random() < 0.05:
            # A quoted name keeps its blanks, so it no longer matches.
            names.append(b'" ' + rng.choice(pool) + b'"')
        else:
            names.append(rng.choice(pool))
    return names


def gen_case(seed: int, index: int, attempt: int = 0) -> Case:
    rng = random.Random(f"{seed}/{index}/{attempt}")
    case = Case(seed, index, gen_today(rng), attempt=attempt)
    if rng.random() < 0.15:
        case.arguments = rng.choice([["/G"], ["x/y"], ["GRAPH/"], ["-q", "/"], ["  /"], ["a", "b/"], ["/", "extra"]])
    tree = case.tree
    tags = case.tags
    date = model.yesterday_of(*case.today)
    key = date.key

    # Where the board's logon lists live, and how the settings name them.
    drive, logs_path, logs_dir = b"c:", ROOT + b"\\board\\data\\logs", b"board/data/logs"
    layout = rng.random()
    if layout < 0.15:
        drive, logs_path = rng.choice([b"C:", b"d:", b"z:", b"c:\\x", b'"c:"', b" c:", b"\tc:"]), logs_path
        tags.append("drive spelling")
    elif layout < 0.25:
        logs_path = ROOT + rng.choice([b"\\Board\\DATA\\Logs", b"\\BOARD\\data\\LOGS", b"/board\\data/logs"])
        tags.append("case-blind directories")
    elif layout < 0.32:
        logs_path = rng.choice([b"board\\data\\logs", b"board/data/logs", b".\\board\\data\\logs"])
        tags.append("relative logs path")
    elif layout < 0.42:
        logs_path, logs_dir = rng.choice([(b"", b"."), (ROOT + b"\\board\\data\\logs\\", b"board/data/logs")])
        tags.append("empty or backslash-ended logs path")
    elif layout < 0.46:
        # The drive field names nothing on this system, however it is spelt.
        drive = rng.choice([b"cd", b"1:", b"c", b"::", b"", b" :"])
        tags.append("odd drive")
    elif layout < 0.52:
        logs_path = rng.choice([b"C:", b"c:", b"d:"]) + logs_path
        tags.append("drive in the logs path")
    tree[logs_dir] = None

    list_name = key + b".lol"
    list_bytes = gen_list(rng, tags)
    outcome = rng.random()
    if outcome < 0.05:
        tags.append("missing list")
        if rng.random() < 0.5:
            tree[logs_dir + b"/" + model.two_digits(case.today[1]) + model.two_digits(case.today[2])
                 + model.two_digits(case.today[0] % 100) + b".lol"] = list_bytes
    elif outcome < 0.08:
        tags.append("list is a directory")
        tree[logs_dir + b"/" + list_name] = None
    elif outcome < 0.11:
        tags.append("missing logs directory")
        del tree[logs_dir]
        tree[b"board"] = None
    elif outcome < 0.13:
        tags.append("logs path through a file")
        del tree[logs_dir]
        tree[b"board/data"] = b"not a directory\r\n"
    elif outcome < 0.17:
        tags.append("list ending in blanks")
        tree[logs_dir + b"/" + list_name] = list_bytes + b"\r\n" * (not list_bytes.endswith(b"\r\n")) + b"   "
    elif outcome < 0.22:
        variant = rng.choice([b".LOL", b".Lol"])
        tree[logs_dir + b"/" + key + variant] = list_bytes
        if rng.random() < 0.4:
            tree[logs_dir + b"/" + key + (b".lOl" if variant == b".LOL" else b".LOL")] = list_bytes
            tags.append("two case-blind list matches")
        else:
            tags.append("list found case-blind")
    elif outcome < 0.27:
        tags.append("overflow")
        lines = list_bytes.split(b"\r\n")
        spot = rng.randrange(len(lines))
        big = bytearray(logon_line(rng, 0.0))
        column = rng.choice([50, 53, 56, 65, 68])
        big[column : column + 3] = rng.choice([b"9E9", b"3E9"])
        lines.insert(spot, bytes(big))
        tree[logs_dir + b"/" + list_name] = b"\r\n".join(lines)
    else:
        tree[logs_dir + b"/" + list_name] = list_bytes

    gen_week(rng, case, logs_dir)

    # Where the graph goes.
    tree[b"out"] = None
    output, old_graph = b"graph.asc", None
    roll = rng.random()
    if roll < 0.2:
        output, old_graph = b"c:" + ROOT + b"\\out\\graph.asc", b"out/graph.asc"
    elif roll < 0.3:
        output, old_graph = ROOT + b"/out/graph.asc", b"out/graph.asc"
    elif roll < 0.36:
        output = b"OUT\\Graph.Asc"
        tags.append("output directory case-blind")
    elif roll < 0.40:
        output, old_graph = b"out\\graph.asc", b"out/GRAPH.ASC"
        tags.append("older graph matched case-blind")
    elif roll < 0.44:
        output = b"missing\\graph.asc"
        tags.append("output directory missing")
    elif roll < 0.47:
        output = rng.choice([b"out", b"c:" + ROOT + b"\\out"])
        tags.append("output is a directory")
    elif roll < 0.50:
        output = b""
        tags.append("empty output name")
    elif roll < 0.53:
        output = rng.choice([b"\\dev\\full", b"c:\\dev\\full", b"/dev/full"])
        tags.append("disk full")
    elif roll < 0.55:
        output = b"out\\" + b"g" * 300
        tags.append("output name too long")
    elif roll < 0.57:
        output = b"zentra.dat\\graph.asc"
        tags.append("output through a file")
    else:
        old_graph = b"graph.asc"
    if old_graph and rng.random() < 0.7:
        tree[old_graph] = b"an older graph\r\n" + bytes(rng.randrange(256) for _ in range(rng.randint(0, 40)))

    # The settings file.
    decorate = rng.choice([0.0, 0.0, 0.1, 0.4])
    values = [drive, logs_path, output] + colour_names(rng)
    lines = [settings_value(rng, v, decorate) if i else v for i, v in enumerate(values)]
    ending = b"\r\n"
    settings_roll = rng.random()
    if settings_roll < 0.04:
        tags.append("no settings file")
        lines = None
    elif settings_roll < 0.07:
        tags.append("short settings file")
        cut = rng.randint(0, 16)
        lines = lines[:cut] + ([b"\x1a" + lines[cut]] + lines[cut + 1 :] if rng.random() < 0.3 else [])
    elif settings_roll < 0.09:
        tags.append("settings with LF line ends")
        ending = b"\n"
    elif settings_roll < 0.12:
        tags.append("settings with a comma")
        at = rng.randrange(3, 17)
        lines[at] = lines[at] + b", red"
    elif settings_roll < 0.16:
        lines += [b"more than seventeen", b"lines"]
        tags.append("settings with extra lines")
    elif settings_roll < 0.19:
        ending = b"\r"
        tags.append("settings with CR line ends")
    elif settings_roll < 0.23:
        ending = None
        tags.append("settings with mixed line ends")
    elif settings_roll < 0.24:
        at = rng.randrange(1, 17)
        lines[at] = lines[at] + b"x" * rng.choice([32768, 40000, 300000])
        tags.append("settings with a huge item")
    if lines is not None:
        data = b"".join(line + (ending or rng.choice([b"\r\n", b"\n", b"\r", b"\n\r"])) for line in lines)
        if rng.random() < 0.1:
            data += b"\x1a"
        name = b"zentra.dat"
        roll = rng.random()
        if roll < 0.04:
            name = b"ZENTRA.DAT"
            tags.append("settings found case-blind")
        elif roll < 0.06:
            tree[b"Zentra.Dat"] = data
            name = b"ZENTRA.DAT"
            tags.append("two case-blind settings matches")
        elif roll < 0.08:
            data = None
            tags.append("settings file is a directory")
        tree[name] = data
    return case


BAD_USES = [
    ["--week", "week.asc"], ["--week", "/srv/week.asc"], ["--day=2027-01-02"], ["/", "--week"],
    ["/", "--week="], ["/", "--graph", ""], ["/", "--week", "a", "--week=b"], ["/", "--day", "2027-02-30"],
    ["/", "--day", "2027-2-3"], ["/", "--day", "1979-12-31"], ["/", "--day", "2080-01-01"],
    ["/", "--day", "2024-02-29x"], ["/", "--graph", "g.asc", "--graph", "g.asc"], ["-q", "--graph", "x/y"],
]


def gen_week(rng: random.Random, case: Case, logs_dir: bytes):
    """Perhaps the nightly options: the week, with the six lists before the
    day, a day drawn again on another clock, another graph, bad use."""
    roll = rng.random()
    if roll < 0.04:
        case.arguments = list(rng.choice(BAD_USES))
        case.tags.append("bad use")
        return
    if roll > 0.45:
        return
    tree, tags = case.tree, case.tags
    options = []
    if rng.random() < 0.85:
        week = rng.choice([b"week.asc"] * 8 + [b"out/week.asc"] * 4 + [
            b"WEEK.ASC", b"zentra.dat", b"graph.asc", b"./graph.asc", b"missing/week.asc", b"out", b"logs-list",
            b"/dev/full"])
        if week == b"logs-list":
            back = rng.randint(0, 6)
            date = datetime.date(*case.today) - datetime.timedelta(days=1 + back)
            week = logs_dir + b"/" + b"".join(model.date_texts(date)) + b".lol"
        options.append(("--week", week.decode()))
        tags.append("week to " + week.decode())
        if rng.random() < 0.5:
            tree[b"week.asc"] = b"an older week\r\n"
            if week == b"WEEK.ASC":
                tags.append("week named as a file in another case")
        drawn = datetime.date(*case.today) - datetime.timedelta(days=1)
        for back in range(1, 7) if logs_dir in tree and tree[logs_dir] is None else ():
            name = logs_dir + b"/" + b"".join(model.date_texts(drawn - datetime.timedelta(days=back)))
            kind = rng.random()
            if kind < 0.3:
                continue
            if kind < 0.315:
                tree[name + b".lol"] = None
                tags.append("an earlier list is a directory")
            elif kind < 0.33:
                big = bytearray(logon_line(rng, 0.0))
                big[53:56] = b"9E9"
                tree[name + b".lol"] = bytes(big) + b"\r\n"
                tags.append("an earlier list overflows")
            elif kind < 0.43:
                tree[name + rng.choice([b".LOL", b".Lol"])] = gen_list(rng, [])
            elif kind < 0.5:
                tree[name + b".lol"] = b""
            else:
                tree[name + b".lol"] = gen_list(rng, [])
    if rng.random() < 0.25:
        drawn = datetime.date(*case.today) - datetime.timedelta(days=1)
        options.append(("--day", drawn.isoformat()))
        case.clock = gen_today(rng)
        tags.append("day drawn again")
    if rng.random() < 0.2:
        graph = rng.choice([b"archive/day.asc", b"graph.asc", b"zentra.dat", b"week.asc", b"nowhere/day.asc"])
        tree[b"archive"] = None
        options.append(("--graph", graph.decode()))
        tags.append("graph to " + graph.decode())
    arguments = []
    for name, value in options:
        arguments += [name + "=" + value] if rng.random() < 0.3 else [name, value]
    arguments.insert(rng.randint(0, len(arguments)), rng.choice(["/", "/", "x/y"]))
    # Options may stand in any order, and never among each other's values.
    pairs = []
    i = 0
    while i < len(arguments):
        take = 1 if "=" in arguments[i] or not arguments[i].startswith("--") else 2
        pairs.append(arguments[i : i + take])
        i += take
    rng.shuffle(pairs)
    case.arguments = [a for pair in pairs for a in pair]


def reference_case() -> Case:
    """The known day whose graph file is REFERENCE_GRAPH."""
    case = Case(0, -1, (1995, 3, 15), tags=["reference day"])
    settings = [SAMPLE_SETTINGS[0], ROOT + b"\\board\\data\\logs"] + SAMPLE_SETTINGS[2:]
    case.tree[b"zentra.dat"] = b"".join(v + b"\r\n" for v in settings)
    case.tree[b"board/data/logs"] = None
    calls = [
        board_line(b"Night Owl", 1, b"38400", b"08:05", b"08:23", 18, [3, 1, 0, 0, 0, 2]),
        board_line(b"Blue Wolf", 2, b"LOCAL", b"13:40", b"14:02", 22, [4, 0, 0, 0, 0, 0]),
    ]
    case.tree[b"board/data/logs/031495.lol"] = b"".join(c + b"\r\n" for c in calls)
    return case


# ---------------------------------------------------------------- running


def materialise(case: Case, root: bytes):
    dos_root = root.replace(b"/", b"\\")
    for path in sorted(case.tree, key=lambda p: (case.tree[p] is not None, p)):
        full = os.path.join(root, path)
        content = case.tree[path]
        if content is None:
            os.makedirs(full, exist_ok=True)
        else:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as handle:
                handle.write(content.replace(ROOT, dos_root))


def snapshot(root: bytes) -> dict:
    seen = {}
    for directory, dirs, files in os.walk(root):
        for name in dirs:
            seen[os.path.join(directory, name)] = None
        for name in files:
            path = os.path.join(directory, name)
            with open(path, "rb") as handle:
                seen[path] = (handle.read(), os.stat(path).st_mtime_ns)
    return seen


LOCATION = re.compile(rb" at address [0-9A-F]{4}:[0-9A-F]{4}\r\n\Z")


def hex_diff(expected: bytes, actual: bytes) -> str:
    first = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b), min(len(expected), len(actual)))
    start = max(0, first - 16)

    def show(data):
        chunk = data[start : first + 32]
        text = "".join(chr(b) if 0x20 <= b < 0x7F else "." for b in chunk)
        return f"{chunk.hex(' ')}\n      |{text}|"

    return (f"    first difference at byte {first} (expected {len(expected)} bytes, got {len(actual)})\n"
            f"    from byte {start}:\n"
            f"    want: {show(expected)}\n"
            f"    got:  {show(actual)}")


@dataclass
class Outcome:
    case: Case
    problems: list
    skipped: str | None = None
    scratch: str | None = None
    expected: str = ""


def run_binary(binary: str, case: Case, scratch: str) -> subprocess.CompletedProcess:
    year, month, day = case.clock or case.today
    moment = f"{year:04d}-{month:02d}-{day:02d} 12:00:00"
    return bounded_run.run(fake_clock.command(binary, *case.arguments), cwd=scratch,
                           env=fake_clock.environment(moment), stdin=subprocess.DEVNULL,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)


# On Windows the file system picks one of two names that differ only in
# case, which the model leaves open.
WINDOWS_OPEN_TAGS = {"two case-blind settings matches", "two case-blind list matches",
                     "week named as a file in another case"}


def error_line(system: str, line: bytes) -> bytes:
    """The part of the standard-error line that `system` is checked on: on
    Windows the file and the reason are the system's own words, so only the
    program's name, the message and the line's end."""
    if system != "windows":
        return line
    text = line.rstrip(b"\r\n")
    return b": ".join(text.split(b": ")[:2]) + line[len(text):]


def left_out_on(system: str, case: Case) -> str | None:
    """Why a case is not run against the program built for `system`."""
    if system != "windows":
        return None
    if case.today[0] < 1970:
        return "a day before 1970, which wine cannot start on"
    open_point = WINDOWS_OPEN_TAGS.intersection(case.tags)
    return "left open on Windows: " + ", ".join(sorted(open_point)) if open_point else None


def run_case(case: Case, binary: str, keep_failed: bool, system: str = "posix") -> Outcome:
    reason = left_out_on(system, case)
    if reason:
        return Outcome(case, [], skipped=reason)
    scratch = tempfile.mkdtemp(prefix="zentra-check-")
    root = os.fsencode(scratch)
    keep = False
    try:
        materialise(case, root)
        try:
            want = model.predict(root, case.today, case.arguments)
        except model.Undecided as undecided:
            return Outcome(case, [], skipped=str(undecided))
        before = snapshot(root)
        try:
            done = run_binary(binary, case, scratch)
        except subprocess.TimeoutExpired:
            keep = keep_failed
            return Outcome(case, ["the program did not end within 60 seconds"], scratch=scratch if keep else None)
        except bounded_run.OutputPastCap as past:
            return Outcome(case, [str(past)])
        problems = []
        console = done.stdout
        if want.status == 1:
            console = LOCATION.sub(b" at address " + model.LOCATION_PLACEHOLDER + b"\r\n", console)
        if console != want.console:
            problems.append("console output differs\n" + hex_diff(want.console, console))
        if done.returncode != want.status:
            problems.append(f"exit status {done.returncode}, expected {want.status}")
        if want.bad_use:
            # Bad use is told in the program's own words, on one line.
            if not (done.stderr.startswith(b"zentra: ") and done.stderr.count(b"\n") == 1
                    and done.stderr.endswith(b"\n")):
                problems.append(f"bad use not told on one line of standard error: {done.stderr[:300]!r}")
        elif error_line(system, done.stderr) != error_line(system, want.error):
            problems.append(f"standard error differs: want {want.error[:300]!r}, got {done.stderr[:300]!r}")
        after = snapshot(root)
        written = {p: (what, b) for p, what, b in ((want.graph_path, "graph", want.graph),
                                                    (want.week_path, "week", want.week)) if b is not None}
        for path in sorted(set(before) | set(after)):
            if path in written:
                what, bytes_wanted = written[path]
                got = after.get(path)
                if got is None:
                    problems.append(f"{what} file {path!r} is missing or not a file")
                elif got[0] != bytes_wanted:
                    problems.append(f"{what} file {path!r} differs\n" + hex_diff(bytes_wanted, got[0]))
                continue
            if path not in after:
                problems.append(f"{path!r} vanished")
            elif path not in before:
                problems.append(f"{path!r} was created")
            elif before[path] != after[path]:
                problems.append(f"{path!r} was changed")
        for path, (what, _) in written.items():
            if path not in before and path not in after:
                problems.append(f"{what} file {path!r} was not written")
        keep = bool(problems) and keep_failed
        expected = want.message.decode("latin-1") if want.message else \
            "bad use" if want.bad_use else "week written" if want.week else "graph written"
        return Outcome(case, problems, scratch=scratch if keep else None, expected=expected)
    finally:
        if not keep:
            shutil.rmtree(scratch, ignore_errors=True)


def check_reference_model() -> list[str]:
    """The model must reproduce the known day's graph before it judges anything."""
    scratch = tempfile.mkdtemp(prefix="zentra-check-")
    try:
        case = reference_case()
        materialise(case, os.fsencode(scratch))
        want = model.predict(os.fsencode(scratch), case.today)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    problems = []
    if want.status != 0 or want.graph != REFERENCE_GRAPH:
        problems.append("the model does not reproduce the known day's graph\n"
                        + hex_diff(REFERENCE_GRAPH, want.graph or b""))
    return problems


def describe(case: Case, outcome: Outcome) -> str:
    lines = [f"DIFFERENCE in {case.name} (today {case.today[0]:04d}-{case.today[1]:02d}-{case.today[2]:02d};"
             f" {', '.join(case.tags) or 'plain day'})"]
    lines += ["  " + p for p in outcome.problems]
    for path in sorted(case.tree):
        content = case.tree[path]
        shown = "directory" if content is None else f"{len(content)} bytes: {content[:300]!r}"
        lines.append(f"  {path.decode('latin-1')}: {shown}")
    if outcome.scratch:
        lines.append(f"  scratch directory kept: {outcome.scratch}")
    return "\n".join(lines)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cases", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=max(2, os.cpu_count() or 2))
    parser.add_argument("--show", type=int, default=5, help="differences to print in full")
    parser.add_argument("--keep", action="store_true", help="keep the scratch directory of a differing case")
    parser.add_argument("--system", choices=["posix", "windows"], default="posix",
                        help="the system the program is built for")
    args = parser.parse_args()
    model.SYSTEM = args.system
    bounded_run.cap_files()

    problems = check_reference_model()
    if problems:
        print("\n".join(problems))
        return 2
    if fake_clock.LIBRARY is None:
        print("libfaketime is not installed (Debian package faketime)")
        return 2
    binary = os.path.abspath(args.binary)

    cases = [reference_case()] + [gen_case(args.seed, i) for i in range(args.cases)]
    failed, skipped, shown = 0, 0, 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        pending = {pool.submit(run_case, case, binary, args.keep, args.system): case for case in cases}
        results = []
        for future in concurrent.futures.as_completed(pending):
            results.append(future.result())
        # A case the rules leave open is replaced by a fresh one of the same index.
        while any(r.skipped for r in results):
            retry = [r for r in results if r.skipped]
            results = [r for r in results if not r.skipped]
            skipped += len(retry)
            results += pool.map(lambda r: run_case(gen_case(r.case.seed, r.case.index, r.case.attempt + 1),
                                                    binary, args.keep, args.system), retry)
    results.sort(key=lambda r: r.case.index)
    kinds = {}
    for outcome in results:
        kinds[outcome.expected] = kinds.get(outcome.expected, 0) + 1
    print("cases by expected end: " + ", ".join(f"{k}: {n}" for k, n in sorted(kinds.items())))
    for outcome in results:
        if outcome.problems:
            failed += 1
            if shown < args.show:
                print(describe(outcome.case, outcome))
                shown += 1
    print(f"{len(results) - failed} of {len(results)} cases agree with the model"
          f" ({skipped} regenerated because they reached a point left open)")
    return 1 if failed else 0


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    sys.exit(main())
