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

Nothing can remove the new file of a killed run, but where the file
system allows it the new file has no name until it is complete, so a kill
leaves it behind only between naming it and the rename: at most one run
in RUNS may leave one. The test counts them, checks that they are named as
the operator is told (a dot, the target's name, a dot and six letters or
digits) and removes them, as an operator would.

As root each series runs on a tmpfs and on an ext4 image of its own,
mounted for the test; elsewhere on the scratch directory's file system.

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

from fault_matrix import CALLS, OLD_GRAPH, Board, bounded_run, fake_clock
from graph_model import COLOUR_NAMES  # noqa: E402  (fault_matrix puts it on the path)

RUNS = 300
RETIMED_EVERY = 50
LIST_CALLS = 20000  # items of the large list: three calls each
WRITE_DELAY_US = "2000"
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
        (None if it was not seen)."""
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
        process.wait(timeout=60)
        return process, opened, renamed

    def timings(self):
        """How long a run goes on, and how long it goes on writing once it
        opens the target: the medians of five runs that are not killed."""
        wholes, spans = [], []
        for _ in range(5):
            self.put_back()
            start = time.monotonic()
            process, opened, renamed = self.run()
            if process.returncode != 0 or opened is None or renamed is None:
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
        during = number = leftovers = 0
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
                process, opened, renamed = self.run(rng.uniform(0, whole))
            else:
                process, opened, renamed = self.run(rng.uniform(0, writing),
                                                    while_writing=True)
            killed = process.returncode == -signal.SIGKILL
            if killed and opened is not None and renamed is None:
                during += 1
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
                leftovers += 1
                if held != self.old:
                    self.failures.append(f"run {number}: the new file took its place "
                                         "and was left as well")
            for name in left:
                os.remove(os.path.join(os.path.dirname(self.target), name))
            number += 1
        if self.others() != others_before:
            self.failures.append("a file other than the target changed")
        # Killed while writing, as the logs show: without enough of those the
        # series proves little.
        if during < RUNS // 6:
            self.failures.append(f"only {during} of {number} kills came while the file was "
                                 "written")
        self.kills, self.leftovers = number, leftovers
        print(f"{self.name}: {number} runs killed, {during} of them while the new file was "
              f"written, {leftovers} left it behind; last timed: run {whole * 1000:.0f} ms, "
              f"writing {writing * 1000:.1f} ms")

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


def mounted_file_systems(scratch):
    """The directories to run the series in: a tmpfs and an ext4 image,
    each mounted for the test, where that can be done."""
    if os.geteuid() != 0:
        print("tmpfs and ext4: not root, cannot mount; the series run on the scratch "
              "directory's own file system only")
        return [("scratch", scratch)]
    places = []
    for kind in ("tmpfs", "ext4"):
        mount = os.path.join(scratch, kind)
        os.mkdir(mount)
        if kind == "tmpfs":
            command = ["mount", "-t", "tmpfs", "-o", "size=64m", "tmpfs", mount]
        else:
            image = os.path.join(scratch, "ext4.img")
            with open(image, "wb") as f:
                f.truncate(64 << 20)
            made = subprocess.run(["mkfs.ext4", "-q", "-F", image], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0
            command = ["mount", "-o", "loop", image, mount] if made else ["false"]
        if subprocess.run(command, stderr=subprocess.DEVNULL).returncode != 0:
            print(f"{kind}: cannot be mounted here; skipped")
            continue
        places.append((kind, mount))
    return places


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, shim = (os.path.abspath(arg) for arg in sys.argv[1:])
    bounded_run.cap_files()
    scratch = tempfile.mkdtemp(prefix="zentra-kill-")
    seed = int(os.environ.get("ZENTRA_KILL_SEED", time.time_ns()))
    print(f"kill moments from seed {seed} (ZENTRA_KILL_SEED repeats them)")
    rng = random.Random(seed)
    failures = []
    places = []
    try:
        places = mounted_file_systems(scratch)
        for kind, place in places:
            kills = leftovers = 0
            for index, make in enumerate((lambda b: graph_series(b),
                                          lambda b: settings_series(b, binary, shim))):
                root = os.path.join(place, str(index))
                os.mkdir(root)
                series = make(Board(root, binary, shim))
                series.name = f"{series.name} on {kind}"
                series.check(rng)
                failures += [f"{series.name}: {failure}" for failure in series.failures]
                kills += getattr(series, "kills", 0)
                leftovers += getattr(series, "leftovers", 0)
            print(f"{kind}: {leftovers} of {kills} kills left a new file behind")
            # Under an emulator every system call takes many times as long,
            # and so does the moment between naming the new file and moving
            # it over the target: the count says nothing of the program.
            if leftovers * RUNS > kills and not fake_clock.RUNNER:
                failures.append(f"{kind}: {leftovers} of {kills} kills left a new file behind, "
                                f"more than one in {RUNS}")
    finally:
        for kind, place in places:
            if place != scratch:
                subprocess.run(["umount", place])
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
