#!/usr/bin/env python3
"""Every way a graph run can fail, end to end on the built program.

Each case sets up a small board in a scratch directory, breaks one thing,
runs `zentra /` on 15 March 1995 (with libfaketime) and checks the exact failure report, exit
status 1, and that no file changed that the run was not writing: the
settings file and the list are only read, and an older graph survives any
failure that comes before the graph file is opened.

Permission bits mean nothing to root, so as root the program runs as the
user nobody. Faults that files alone cannot bring about (no handle left, an
error that shows only when the file is closed) come from fault_shim, a
small library preloaded into the program. Cases that need a file system of
their own mount a tiny tmpfs, which only root can do.

Usage: fault_matrix.py ZENTRA_BINARY FAULT_SHIM
"""

import errno
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "check"))
import fake_clock  # noqa: E402

LIST_NAME = "031495.lol"  # yesterday of 15 March 1995
OLD_GRAPH = b"graph of an earlier day\r\n"
COLOURS = ["white", "yellow", "light cyan", "grey", "light blue", "light green",
           "light red"] + ["black"] * 7
CALLS = (
    b"ZeroCool                   2 28800    01:46 02:27  41  0  2  1  0  2  0\r\n"
    b"Carrier Lost               2 9600     02:28 03:02  34  3  0  0  0  0  6\r\n"
    b"Grey Ghost                 1 57600    23:53 00:27  34 40  0  0  0  0  2\r\n")
REPORT = re.compile(
    rb"\r\n([^\r\n]*) in module ZENTRA2  at address [0-9A-F]{4}:[0-9A-F]{4}\r\n\Z")

AS_ROOT = os.geteuid() == 0
FAKETIME_LIBRARY = fake_clock.LIBRARY or "libfaketime.so.1"


def board_name(path, drive="c:"):
    """A path as an operator types it into the settings: drive and backslashes."""
    return drive + path.replace("/", "\\")


def logs_name(path):
    """A LOGS path, which follows the separate drive setting."""
    return board_name(path, drive="")


class Board:
    """A scratch board: zentra.dat, logs/031495.lol and out/graph.asc."""

    def __init__(self, root, binary, shim):
        self.root = root
        self.dir = os.path.join(root, "board")
        self.binary = binary
        self.shim = shim
        os.makedirs(os.path.join(self.dir, "logs"))
        os.makedirs(os.path.join(self.dir, "out"))
        self.logs = os.path.join(self.dir, "logs")
        self.list = os.path.join(self.logs, LIST_NAME)
        self.graph = os.path.join(self.dir, "out", "graph.asc")
        self.settings = os.path.join(self.dir, "zentra.dat")
        self.write_settings()
        with open(self.list, "wb") as f:
            f.write(CALLS)
        with open(self.graph, "wb") as f:
            f.write(OLD_GRAPH)

    def path(self, relative):
        return os.path.join(self.dir, relative)

    def write_settings(self, logs=None, output=None, lines=17):
        values = ["c:", logs_name(self.logs) if logs is None else logs,
                  board_name(self.graph) if output is None else output] + COLOURS
        with open(self.settings, "wb") as f:
            f.write(b"".join(v.encode() + b"\r\n" for v in values[:lines]))

    def hand_over(self):
        """Gives the board to the user the program runs as."""
        if not AS_ROOT:
            return
        nobody = pwd.getpwnam("nobody")
        for top, dirs, files in os.walk(self.dir):
            for name in [top] + [os.path.join(top, n) for n in dirs + files]:
                os.lchown(name, nobody.pw_uid, nobody.pw_gid)

    def snapshot(self):
        """Every entry below the board with its contents, for before/after."""
        entries = {}
        for top, dirs, files in os.walk(self.dir):
            for name in dirs:
                entries[os.path.relpath(os.path.join(top, name), self.dir)] = "dir"
            for name in files:
                full = os.path.join(top, name)
                try:
                    with open(full, "rb") as f:
                        entries[os.path.relpath(full, self.dir)] = f.read()
                except OSError:
                    entries[os.path.relpath(full, self.dir)] = "unreadable"
        return entries

    def start(self, fault=None, close_streams=False, pass_fds=()):
        """Starts the program on the fixed date. Every step before it execs
        into the next, so the process started is the program itself and a
        signal sent to it reaches the program. The faketime library is
        preloaded directly: the faketime command would fork and wait."""
        command = []
        if AS_ROOT:
            command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
        preload = [FAKETIME_LIBRARY] + ([self.shim] if fault else [])
        command += ["env", "FAKETIME=@1995-03-15 12:00:00", "LD_PRELOAD=" + ":".join(preload)]
        command += [f"{name}={value}" for name, value in (fault or {}).items()]
        if close_streams:
            command += ["sh", "-c", 'exec <&- >&- 2>&-; exec "$@"', "sh"]
        command += [self.binary, "/"]
        return subprocess.Popen(command, cwd=self.dir, pass_fds=pass_fds,
                                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def run(self, fault=None):
        process = self.start(fault)
        out, err = process.communicate(timeout=60)
        return process.returncode, out, err


def chmod(mode, relative):
    return lambda board: os.chmod(board.path(relative), mode)


def replace_with_directory(relative):
    def prepare(board):
        os.remove(board.path(relative))
        os.mkdir(board.path(relative))
    return prepare


def remove(relative):
    return lambda board: os.remove(board.path(relative))


def settings(**values):
    return lambda board: board.write_settings(**values)


def output(relative):
    return lambda board: board.write_settings(output=board_name(board.path(relative)))


def both(*steps):
    def prepare(board):
        for step in steps:
            step(board)
    return prepare


def not_writable_directory(board):
    os.mkdir(board.path("locked"), 0o555)
    board.write_settings(output=board_name(board.path("locked/graph.asc")))


LONG = "x" * 300  # longer than any file system allows a name to be

# name, message, what to break, fault to inject, what the graph file holds
# afterwards: "old" (untouched), or "full" (every byte that was written)
CASES = [
    ("settings file missing", "File not found", remove("zentra.dat"), None, "old"),
    ("settings file unreadable", "Path/File access error", chmod(0o000, "zentra.dat"), None,
     "old"),
    ("settings file is a directory", "Path/File access error",
     replace_with_directory("zentra.dat"), None, "old"),
    ("settings file short", "Input past end of file", settings(lines=5), None, "old"),
    ("LOGS directory missing", "Path not found",
     lambda b: b.write_settings(logs=logs_name(b.path("nologs"))), None, "old"),
    ("logon list missing", "File not found", remove("logs/" + LIST_NAME), None, "old"),
    ("logon list unreadable", "Path/File access error", chmod(0o000, "logs/" + LIST_NAME),
     None, "old"),
    ("logon list is a directory", "Path/File access error",
     replace_with_directory("logs/" + LIST_NAME), None, "old"),
    ("LOGS name too long", "Bad file name",
     lambda b: b.write_settings(logs=logs_name(b.path(LONG))), None, "old"),
    ("output directory missing", "Path not found", output("nowhere/graph.asc"), None, "old"),
    ("output file read-only", "Path/File access error", chmod(0o444, "out/graph.asc"), None,
     "old"),
    ("output directory not writable", "Path/File access error", not_writable_directory, None,
     "old"),
    ("output is a directory", "Path/File access error", output("out"), None, "old"),
    ("output on /dev/full", "Disk full", settings(output="/dev/full"), None, "old"),
    ("output name too long", "Bad file name", output("out/" + LONG), None, "old"),
    ("no file handle left from the start", "File not found", None,
     {"ZENTRA_FAULT_NOFILE_AT": "zentra.dat"}, "old"),
    ("no file handle left for the graph", "Too many files", None,
     {"ZENTRA_FAULT_NOFILE_AT": "{graph}"}, "old"),
    ("disk full found only at close", "Disk full", None,
     {"ZENTRA_FAULT_CLOSE_AT": "{graph}", "ZENTRA_FAULT_CLOSE_ERRNO": str(errno.ENOSPC)}, "full"),
    ("I/O error found only at close", "Path/File access error", None,
     {"ZENTRA_FAULT_CLOSE_AT": "{graph}", "ZENTRA_FAULT_CLOSE_ERRNO": str(errno.EIO)}, "full"),
]


class Matrix:
    def __init__(self, binary, shim):
        self.scratch = tempfile.mkdtemp(prefix="zentra-matrix-", dir="/tmp")
        os.chmod(self.scratch, 0o755)
        bin_dir = os.path.join(self.scratch, "bin")
        os.mkdir(bin_dir)
        self.binary = shutil.copy(binary, bin_dir)
        self.shim = shutil.copy(shim, bin_dir)
        self.failures = []
        self.count = 0
        self.full_graph = None

    def board(self, name):
        root = os.path.join(self.scratch, re.sub(r"[^a-z0-9]+", "-", name.lower()))
        os.mkdir(root)
        os.chmod(root, 0o755)
        return Board(root, self.binary, self.shim)

    def fail(self, name, why):
        self.failures.append(f"{name}: {why}")

    def baseline(self):
        board = self.board("baseline")
        board.hand_over()
        status, out, err = board.run()
        if status != 0 or err:
            self.fail("baseline", f"status {status}, stderr {err!r}")
            return
        with open(board.graph, "rb") as f:
            self.full_graph = f.read()
        self.graph_lines = self.full_graph.split(b"\r\n")
        if len(self.graph_lines) != 21:
            self.fail("baseline", f"graph of {len(self.graph_lines) - 1} lines")

    def check_failure(self, name, message, status, out, err):
        self.count += 1
        found = REPORT.search(out)
        if status != 1:
            self.fail(name, f"exit status {status}, expected 1")
        if found is None:
            self.fail(name, f"no failure report at the end of {out[-200:]!r}")
        elif found.group(1) != message.encode():
            self.fail(name, f"message {found.group(1)!r}, expected {message!r}")
        if err:
            self.fail(name, f"wrote to standard error: {err[:500]!r}")
        return found

    def check_state(self, name, before, after, graph_holds):
        for entry in sorted(set(before) | set(after)):
            if before.get(entry) == after.get(entry):
                continue
            if entry == "out/graph.asc" and graph_holds == "full" \
                    and after.get(entry) == self.full_graph:
                continue
            self.fail(name, f"{entry} changed: {before.get(entry)!r:.60} -> "
                            f"{after.get(entry)!r:.60}")
        if graph_holds == "full" and after.get("out/graph.asc") != self.full_graph:
            self.fail(name, "the graph file lost bytes that were written")

    def run_case(self, name, message, prepare, fault, graph_holds):
        board = self.board(name)
        if prepare:
            prepare(board)
        board.hand_over()
        if fault:
            fault = {k: v.format(graph=board.graph) for k, v in fault.items()}
        before = board.snapshot()
        status, out, err = board.run(fault)
        found = self.check_failure(name, message, status, out, err)
        self.check_state(name, before, board.snapshot(), graph_holds)
        if name == "settings file short" and b"Data retrieved" in out:
            self.fail(name, "announced settings it could not read")
        if name == "output on /dev/full" and found and self.full_graph:
            # The console copy of line 1 is shown, then the report: line 2
            # was never written.
            shown = out[:found.start()]
            if not shown.endswith(self.graph_lines[0] + b"\r\n") or \
                    self.graph_lines[1] in shown:
                self.fail(name, f"console before the report: {shown[-200:]!r}")

    def closed_streams_case(self):
        """Started without standard input, output and error (as an event
        may start it), the program writes the same graph, and no file of
        its own takes a standard stream's number: the console's bytes would
        go into that file."""
        name = "standard streams closed"
        board = self.board(name)
        board.hand_over()
        read_end, write_end = os.pipe()
        process = board.start({"ZENTRA_FAULT_OPEN_LOG_FD": str(write_end)}, close_streams=True,
                              pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as log:
            opened = [line.split(b" ", 1) for line in log.read().splitlines()]
        process.communicate(timeout=60)
        self.count += 1
        if process.returncode != 0:
            self.fail(name, f"exit status {process.returncode}")
        with open(board.graph, "rb") as f:
            if f.read() != self.full_graph:
                self.fail(name, "the graph differs from a run with the streams open")
        if [board.graph.encode()] not in [path for _, *path in opened]:
            self.fail(name, f"the graph file was not seen being opened: {opened}")
        for number, path in opened:
            if int(number) <= 2 and path != b"/dev/null":
                self.fail(name, f"{path!r} was opened as descriptor {int(number)}")

    def tmpfs_cases(self):
        """A real file system with no room: for a new entry, then for data.
        Its pages are 4 KiB, more than the graph, so the data case fails at
        the first line and leaves the new file empty."""
        if not AS_ROOT:
            print("tmpfs cases: not root, cannot mount; skipped")
            return
        for name, message, options, filler, expected_graph in [
            ("directory with no room for another entry", "Too many files",
             "size=64k,nr_inodes=1", None, None),
            ("disk with no room for the graph's bytes", "Disk full", "size=4k", 4096, b""),
        ]:
            board = self.board(name)
            mount = board.path("disk")
            os.mkdir(mount)
            if subprocess.run(["mount", "-t", "tmpfs", "-o", options + ",mode=0777", "tmpfs",
                               mount], stderr=subprocess.DEVNULL).returncode != 0:
                print(f"{name}: tmpfs cannot be mounted here; skipped")
                os.rmdir(mount)
                continue
            try:
                if filler:
                    with open(os.path.join(mount, "filler"), "wb") as f:
                        f.write(b"\0" * filler)
                board.write_settings(output=board_name(os.path.join(mount, "graph.asc")))
                board.hand_over()
                before = board.snapshot()
                status, out, err = board.run()
                self.check_failure(name, message, status, out, err)
                after = board.snapshot()
                graph = after.pop("disk/graph.asc", None)
                self.check_state(name, before, after, "old")
                if graph != expected_graph:
                    self.fail(name, f"graph file holds {graph!r:.80}, expected {expected_graph!r}")
            finally:
                subprocess.run(["umount", mount])

    def signal_cases(self):
        """A signal in the middle of a long run leaves the settings file and
        the list as they were, and the graph file old or partly written."""
        board = self.board("signals")
        with open(board.list, "wb") as f:
            f.write(CALLS * 100000)
        board.hand_over()
        start = time.monotonic()
        status, _, _ = board.run()
        length = time.monotonic() - start
        with open(board.graph, "rb") as f:
            full = f.read()
        if status != 0:
            self.fail("signals", f"the long run itself ended with {status}")
            return
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            for fraction in (0.1, 0.5, 0.9):
                name = f"{signal.Signals(number).name} at {int(fraction * 100)}% of the run"
                with open(board.graph, "wb") as f:
                    f.write(OLD_GRAPH)
                before = board.snapshot()
                process = board.start()
                time.sleep(length * fraction)
                process.send_signal(number)
                process.communicate(timeout=60)
                self.count += 1
                print(f"{name}: " + ("stopped by it" if process.returncode == -number
                                     else f"ended first with {process.returncode}"))
                if process.returncode not in (-number, 0):
                    self.fail(name, f"exit status {process.returncode}")
                after = board.snapshot()
                graph = after.pop("out/graph.asc", None)
                before.pop("out/graph.asc")
                if before != after:
                    self.fail(name, "a file other than the graph changed")
                if graph != OLD_GRAPH and not full.startswith(graph or b"-"):
                    self.fail(name, f"graph file neither old nor a part of the new one")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    matrix = Matrix(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    try:
        matrix.baseline()
        for case in CASES:
            matrix.run_case(*case)
        matrix.closed_streams_case()
        matrix.tmpfs_cases()
        matrix.signal_cases()
    finally:
        subprocess.run(["chmod", "-R", "u+rwX", matrix.scratch])
        shutil.rmtree(matrix.scratch, ignore_errors=True)
    for failure in matrix.failures:
        print("FAIL", failure)
    print(f"{matrix.count} cases, {len(matrix.failures)} failures")
    sys.exit(1 if matrix.failures else 0)


if __name__ == "__main__":
    main()
