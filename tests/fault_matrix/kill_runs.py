#!/usr/bin/env python3
"""SIGKILL at random moments: the graph file and the settings file are
always the complete older file or the complete new one, never a part.

Graph mode runs `zentra /` on a large list; set-up stores zentra.dat from a
dialogue fed through a pipe. A third of the runs are killed at a random
moment of the whole run, the rest at a random moment after the file is
opened for writing, which fault_shim's open log shows. Each write to a file is slowed a
little so that the writing spans a few milliseconds and many kills land in
it. The span is timed up to the rename that the shim's rename log shows, not
to the end of the run: what comes after it, an exit that a leak checker
slows down most of all on a busy machine, leaves nothing behind to find.
Before each run the older file is put back.

Nothing can remove the new file of a killed run, so a kill while writing
leaves it beside the target; the test counts those, checks that they are
named as the operator is told (a dot, the target's name, a dot and six
letters or digits) and removes them, as an operator would.

Usage: kill_runs.py ZENTRA_BINARY FAULT_SHIM   (ZENTRA_KILL_SEED=N picks the moments)
"""

import os
import random
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from fault_matrix import CALLS, OLD_GRAPH, Board, fake_clock
from graph_model import COLOUR_NAMES  # noqa: E402  (fault_matrix puts it on the path)

RUNS = 300
RETIMED_EVERY = 50
LIST_CALLS = 20000  # items of the large list: three calls each
WRITE_DELAY_US = "300"
# drive c, default path, y, default output file, y, then every colour's default
DIALOGUE = b"c\r\n\r\ny\ry" + b"\r\n" * COLOUR_NAMES


class Series:
    """Many killed runs against one target file."""

    def __init__(self, name, board, target, old, start):
        self.name = name
        self.board = board
        self.target = target
        self.old = old
        self.start = start  # (extra fault variables, log fd) -> started process
        self.leftover = re.compile(
            re.escape("." + os.path.basename(target) + ".") + r"[A-Za-z0-9]{6}\Z")
        self.failures = []

    def put_back(self):
        with open(self.target, "wb") as f:
            f.write(self.old)

    def run(self, kill_after=None, while_writing=False):
        """One run, killed `kill_after` seconds after it starts or after the
        target is opened for writing; None lets it end. Returns the process,
        when the target was opened and when the new file took its place
        (the end of the run if it was not seen)."""
        read_end, write_end = os.pipe()
        fault = {"ZENTRA_FAULT_OPEN_LOG_FD": str(write_end),
                 "ZENTRA_FAULT_RENAME_LOG_FD": str(write_end),
                 "ZENTRA_FAULT_WRITE_DELAY_US": WRITE_DELAY_US}
        process = self.start(fault, write_end)
        os.close(write_end)
        opened = renamed = None
        with os.fdopen(read_end, "rb") as log:
            if kill_after is not None and not while_writing:
                time.sleep(kill_after)
                process.kill()
            for line in log:
                word, path = line.rstrip(b"\n").decode().split(" ", 1)
                name = os.path.basename(path)
                if word == "renamed":
                    if opened is not None and renamed is None:
                        renamed = time.monotonic()
                elif opened is None and (name == os.path.basename(self.target)
                                         or self.leftover.search(name)):
                    opened = time.monotonic()
                    if kill_after is not None and while_writing:
                        time.sleep(kill_after)
                        process.kill()
                        break
        process.wait(timeout=60)
        return process, opened, renamed or time.monotonic()

    def timings(self):
        """How long a run goes on, and how long it goes on writing once it
        opens the target: the medians of five runs that are not killed."""
        wholes, spans = [], []
        for _ in range(5):
            self.put_back()
            start = time.monotonic()
            process, opened, renamed = self.run()
            if process.returncode != 0 or opened is None:
                self.failures.append(f"a run that was not killed ended with "
                                     f"{process.returncode}, target opened: {opened is not None}")
                return None
            wholes.append(time.monotonic() - start)
            spans.append(renamed - opened)
            with open(self.target, "rb") as f:
                self.new = f.read()
        return statistics.median(wholes), statistics.median(spans)

    def check(self, rng):
        timed = self.timings()
        if timed is None:
            return
        whole, writing = timed
        others_before = self.others()
        during = number = 0
        # A busy machine, or a disk slow to sync for a while, changes how
        # long a run writes: the timings are taken anew now and then, and
        # the series goes on, within a bound, until enough kills came while
        # the file was written.
        while number < RUNS or (during < RUNS // 6 and number < 2 * RUNS):
            if number > 0 and number % RETIMED_EVERY == 0:
                timed = self.timings()
                if timed is None:
                    return
                whole, writing = timed
            self.put_back()
            if number % 3 == 0:
                process, _, _ = self.run(rng.uniform(0, whole))
            else:
                process, _, _ = self.run(rng.uniform(0, writing), while_writing=True)
            with open(self.target, "rb") as f:
                held = f.read()
            left = [name for name in os.listdir(os.path.dirname(self.target))
                    if name.startswith("." + os.path.basename(self.target))]
            if held not in (self.old, self.new):
                self.failures.append(f"run {number}: {len(held)} bytes, neither the older "
                                     f"file ({len(self.old)}) nor the new one ({len(self.new)})")
            if any(not self.leftover.search(name) for name in left) or len(left) > 1:
                self.failures.append(f"run {number}: left {left}")
            if left and process.returncode != -signal.SIGKILL:
                self.failures.append(f"run {number}: ended with {process.returncode} "
                                     f"and left {left}")
            if left:
                during += 1
                if held != self.old:
                    self.failures.append(f"run {number}: the new file took its place "
                                         "and was left as well")
            for name in left:
                os.remove(os.path.join(os.path.dirname(self.target), name))
            number += 1
        if self.others() != others_before:
            self.failures.append("a file other than the target changed")
        # Killed while writing, as the new file left behind shows: without
        # enough of those the series proves little.
        if during < RUNS // 6:
            self.failures.append(f"only {during} of {number} kills came while the file was "
                                 "written")
        print(f"{self.name}: {number} runs killed, {during} of them while the new file was "
              f"written; last timed: run {whole * 1000:.0f} ms, writing {writing * 1000:.1f} ms")

    def others(self):
        snapshot = self.board.snapshot()
        snapshot.pop(os.path.relpath(self.target, self.board.dir))
        return snapshot


def graph_series(board):
    with open(board.list, "wb") as f:
        f.write(CALLS * LIST_CALLS)

    def start(fault, log):
        return board.start(fault, pass_fds=(log,), as_root=True, quiet=True)

    return Series("graph file", board, board.graph, OLD_GRAPH, start)


def settings_series(board, binary, shim):
    with open(board.settings, "rb") as f:
        old = f.read()
    environment = dict(os.environ, LD_PRELOAD=shim)

    def start(fault, log):
        stdin_read, stdin_write = os.pipe()
        process = subprocess.Popen(fake_clock.command(binary), cwd=board.dir,
                                   env=environment | fault, pass_fds=(log,), stdin=stdin_read,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(stdin_read)
        os.write(stdin_write, DIALOGUE)
        os.close(stdin_write)
        return process

    return Series("settings file", board, board.settings, old, start)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, shim = (os.path.abspath(arg) for arg in sys.argv[1:])
    scratch = tempfile.mkdtemp(prefix="zentra-kill-")
    seed = int(os.environ.get("ZENTRA_KILL_SEED", time.time_ns()))
    print(f"kill moments from seed {seed} (ZENTRA_KILL_SEED repeats them)")
    rng = random.Random(seed)
    failures = []
    try:
        for index, make in enumerate((lambda b: graph_series(b),
                                      lambda b: settings_series(b, binary, shim))):
            root = os.path.join(scratch, str(index))
            os.mkdir(root)
            series = make(Board(root, binary, shim))
            series.check(rng)
            failures += [f"{series.name}: {failure}" for failure in series.failures]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for failure in failures:
        print("FAIL", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    main()
