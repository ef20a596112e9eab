#!/usr/bin/env python3
"""Every way a graph run can fail, end to end on the built program.

Each case sets up a small board in a scratch directory, breaks one thing,
runs `zentra /` on 15 March 1995 (with libfaketime) and checks the exact failure report, exit
status 1, the one line on standard error that names the file as the program
tried it and the system's reason, and that no file changed that the run was not writing: the
settings file and the list are only read, and an older graph survives any
failure where the graph could be replaced whole. A second group of cases
runs to the end or fails while writing, and checks how the graph was
written: replaced by a new file, or in place where replacing would change
what the name is, with its permission bits, owner and group.

Permission bits mean nothing to root, so as root the program runs as the
user nobody. Faults that files alone cannot bring about (no handle left, an
error that shows only when the file is closed) come from fault_shim, a
small library preloaded into the program. Cases that need a file system of
their own mount a tiny tmpfs, which only root can do.

The owner cases run root's night as operators start it from cron: in a
board that nobody owns, where the board's user tries every way to reach a
file of root's, a race against the runs included (the program and the
viewer then run as the board's user); and in a board of root's own, which
root's run touches only while no one else can change the way to a file.
Nothing outside the board may change. `--owners` runs only these, as the
package check does on the installed programs.

Usage: fault_matrix.py ZENTRA_BINARY FAULT_SHIM ZENTRA_VIEW
       fault_matrix.py --owners ZENTRA_BINARY ZENTRA_VIEW
"""

import concurrent.futures
import dataclasses
import errno
import os
import pwd
import re
import resource
import shutil
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "check"))
import bounded_run  # noqa: E402
import fake_clock  # noqa: E402

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)
# The known day's graph that the program's own tests pin: every graph has
# as many lines.
PINNED_GRAPH = os.path.join(TOP, "src", "app", "testdata", "graph_031495.asc")
with open(PINNED_GRAPH, "rb") as pinned:
    GRAPH_LINES = pinned.read().count(b"\r\n")

LIST_NAME = "031495.lol"  # yesterday of 15 March 1995
OLD_GRAPH = b"graph of an earlier day\r\n"
SECRET = b"root's own\n"
# Run by root, what the program says where it will not go on.
OPEN_TO_OTHERS = "another user can change {}: run the night as the board's user"
# The sample board's settings file, whose colours every board here takes.
with open(os.path.join(TOP, "sample", "zentra.dat"), "rb") as sample:
    SAMPLE_SETTINGS = sample.read().decode("cp437").split("\r\n")[:-1]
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

    def __init__(self, root, binary, shim, clock=FAKETIME_LIBRARY):
        self.root = root
        self.dir = os.path.join(root, "board")
        self.binary = binary
        self.shim = shim
        self.clock = clock
        os.makedirs(os.path.join(self.dir, "logs"))
        os.makedirs(os.path.join(self.dir, "out"))
        self.logs = os.path.join(self.dir, "logs")
        self.list = os.path.join(self.logs, LIST_NAME)
        self.graph = os.path.join(self.dir, "out", "graph.asc")
        self.settings = os.path.join(self.dir, "zentra.dat")
        self.owners = {}  # relative path: (uid, gid) kept through hand_over
        self.modes = {}  # relative path: permission bits set after hand_over
        self.roots_own = False  # kept by root, for a run that stays root
        self.user = None  # (uid, gid) given the board in place of nobody's
        self.secret = os.path.join(root, "victim", "secret")
        self.write_settings()
        with open(self.list, "wb") as f:
            f.write(CALLS)
        with open(self.graph, "wb") as f:
            f.write(OLD_GRAPH)

    def path(self, relative):
        return os.path.join(self.dir, relative)

    def write_settings(self, logs=None, output=None, lines=None):
        values = [SAMPLE_SETTINGS[0], logs_name(self.logs) if logs is None else logs,
                  board_name(self.graph) if output is None else output] + SAMPLE_SETTINGS[3:]
        with open(self.settings, "wb") as f:
            # Set-up stores code page 437, as a DOS board did.
            f.write(b"".join(v.encode("cp437") + b"\r\n" for v in values[:lines]))

    def hand_over(self):
        """Gives the board to the user the program runs as, but for the
        owners that a case set on purpose. A board of root's own gets modes
        that no one else may write, whatever the umask."""
        if not AS_ROOT:
            return
        owner = (0, 0) if self.roots_own else self.user or (NOBODY.pw_uid, NOBODY.pw_gid)
        for top, dirs, files in os.walk(self.dir):
            for name in [top] + [os.path.join(top, n) for n in dirs + files]:
                os.lchown(name, *owner)
                if self.roots_own and not os.path.islink(name):
                    os.chmod(name, 0o755 if os.path.isdir(name) else 0o644)
        for relative, (uid, gid) in self.owners.items():
            os.lchown(self.path(relative), uid, gid)
        for relative, mode in self.modes.items():
            os.chmod(self.path(relative), mode)

    def make_secret(self):
        """A file of root's, 0600 in a directory of root's 0700 beside the
        board: what the board's user would reach. Returns its name."""
        os.mkdir(os.path.dirname(self.secret), 0o700)
        os.chmod(os.path.dirname(self.secret), 0o700)
        with open(self.secret, "wb") as f:
            f.write(SECRET)
        os.chmod(self.secret, 0o600)
        return self.secret

    def secret_problem(self):
        """What changed outside the board: root's file or its directory."""
        if not os.path.exists(self.secret):
            return None
        victim = os.path.dirname(self.secret)
        info = os.stat(self.secret)
        with open(self.secret, "rb") as f:
            held = f.read()
        if (held != SECRET or os.listdir(victim) != ["secret"]
                or (info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode)) != (0, 0, 0o600)):
            return f"root's file changed: {held[:60]!r}, {os.listdir(victim)}, " \
                   f"{info.st_uid}:{info.st_gid} {stat.S_IMODE(info.st_mode):o}"
        return None

    def snapshot(self):
        """Every entry below the board with its contents, for before/after."""
        entries = {}
        for top, dirs, files in os.walk(self.dir):
            for name in dirs + files:
                full = os.path.join(top, name)
                if os.path.islink(full):
                    entries[os.path.relpath(full, self.dir)] = ("link", os.readlink(full))
            for name in dirs:
                entries.setdefault(os.path.relpath(os.path.join(top, name), self.dir), "dir")
            for name in files:
                full = os.path.join(top, name)
                if os.path.islink(full):
                    continue
                kind = os.stat(full).st_mode
                if stat.S_ISFIFO(kind) or stat.S_ISSOCK(kind):
                    entries[os.path.relpath(full, self.dir)] = "pipe or socket"
                    continue
                try:
                    with open(full, "rb") as f:
                        entries[os.path.relpath(full, self.dir)] = f.read()
                except OSError:
                    entries[os.path.relpath(full, self.dir)] = "unreadable"
        return entries

    def start(self, fault=None, close_streams=False, pass_fds=(), groups=(), umask=0o022,
              as_root=False, quiet=False, before=(), arguments=("/",), binary=None,
              stdin=subprocess.DEVNULL, file_size=None):
        """Starts the program on the fixed date, as nobody when root unless
        `as_root` (then behind the words `before`), with the supplementary
        `groups`. Every step before it
        execs into the next, so the process started is the program itself
        and a signal sent to it reaches the program. The faketime library
        is preloaded directly: the faketime command would fork and wait. A
        `quiet` run's console goes nowhere, so that it never waits for a
        reader. `file_size` limits the files it writes (RLIMIT_FSIZE)."""
        command = list(before)
        if AS_ROOT and not as_root:
            command = ["setpriv", "--reuid=nobody", "--regid=nogroup"]
            command += [f"--groups={','.join(map(str, groups))}" if groups else "--clear-groups"]
        preload = [self.clock] + ([self.shim] if fault else [])
        command += ["env", "FAKETIME=@1995-03-15 12:00:00", "LD_PRELOAD=" + ":".join(preload)]
        command += [f"{name}={value}" for name, value in (fault or {}).items()]
        if close_streams:
            command += ["sh", "-c", 'exec <&- >&- 2>&-; exec "$@"', "sh"]
        command += fake_clock.command(binary or self.binary, *arguments)

        def limit():
            if file_size is not None:
                resource.setrlimit(resource.RLIMIT_FSIZE, (file_size, file_size))

        return subprocess.Popen(command, cwd=self.dir, pass_fds=pass_fds, umask=umask,
                                preexec_fn=limit, stdin=stdin,
                                stdout=subprocess.DEVNULL if quiet else subprocess.PIPE,
                                stderr=subprocess.PIPE)

    def run(self, fault=None, given=None, **how):
        process = self.start(fault, stdin=subprocess.DEVNULL if given is None else subprocess.PIPE,
                             **how)
        out, err = bounded_run.communicate(process, given, timeout=60)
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


def linked_to(relative, target):
    def prepare(board):
        os.remove(board.path(relative))
        os.symlink(target, board.path(relative))
    return prepare


def list_linked_to(target):
    return linked_to("logs/" + LIST_NAME, target)


def as_socket(relative):
    def prepare(board):
        os.remove(board.path(relative))
        with socket.socket(socket.AF_UNIX) as listener:
            listener.bind(board.path(relative))
    return prepare


list_as_socket = as_socket("logs/" + LIST_NAME)


def list_as_pipe(board):
    os.remove(board.list)
    os.mkfifo(board.list)


def feed_pipe(path, data):
    """Writes `data` into the pipe `path` once the program has it open, and
    closes it; the program may stop reading first."""
    try:
        with open(path, "wb") as pipe:
            pipe.write(data)
    except BrokenPipeError:
        pass


# More than the pipe holds, so that the writer waits for the program's own
# reading and cannot come and go before the program waits for it.
PIPE_FILLER = b"\r\n" * 100000


def both(*steps):
    def prepare(board):
        for step in steps:
            step(board)
    return prepare


def not_writable_directory(board):
    os.mkdir(board.path("locked"), 0o555)
    board.write_settings(output=board_name(board.path("locked/graph.asc")))


LONG = "x" * 300  # longer than any file system allows a name to be
ODD = "no\x1b[2J\x7f\u00e9logs"  # a name that would clear a terminal, and UTF-8
GRAPH = "{board}/out/graph.asc"

# What each failing case's line on standard error names, "{board}" standing
# for the board's directory, and the errno whose text the system gives as
# the reason (None: no system reason). A graph replaced through a new file
# is still named as the board knows it.
ERROR_LINES = {
    "settings file missing": ("{board}/zentra.dat", errno.ENOENT),
    "settings file unreadable": ("{board}/zentra.dat", errno.EACCES),
    "settings file is a directory": ("{board}/zentra.dat", errno.EISDIR),
    "settings file short": ("{board}/zentra.dat", None),
    "settings item too long": ("{board}/zentra.dat", "item 2 is longer than 32767 bytes"),
    "LOGS directory missing": ("{board}/nologs/" + LIST_NAME, errno.ENOENT),
    "logon list missing": ("{board}/logs/" + LIST_NAME, errno.ENOENT),
    "logon list unreadable": ("{board}/logs/" + LIST_NAME, errno.EACCES),
    "logon list is a directory": ("{board}/logs/" + LIST_NAME, errno.EISDIR),
    "logon list is a device": ("{board}/logs/" + LIST_NAME, "not a regular file"),
    "logon list is a socket": ("{board}/logs/" + LIST_NAME, "not a regular file"),
    "settings file is a device": ("{board}/zentra.dat", "not a regular file"),
    "settings file is a socket": ("{board}/zentra.dat", "not a regular file"),
    "a line in a pipe led by more than 4 MiB of blanks":
        ("{board}/logs/" + LIST_NAME, "a line in a pipe led by more than 4194304 blanks and tabs"),
    "LOGS name too long": ("{board}/" + LONG + "/" + LIST_NAME, errno.ENAMETOOLONG),
    "LOGS name with control bytes": ("{board}/" + ODD + "/" + LIST_NAME, errno.ENOENT),
    "output directory missing": ("{board}/nowhere/graph.asc", errno.ENOENT),
    "output file read-only": (GRAPH, errno.EACCES),
    "output directory not writable": ("{board}/locked/graph.asc", errno.EACCES),
    "output is a directory": ("{board}/out", errno.EISDIR),
    "output on /dev/full": ("/dev/full", errno.ENOSPC),
    "output name too long": ("{board}/out/" + LONG, errno.ENAMETOOLONG),
    "no file handle left from the start": ("{board}/zentra.dat", errno.EMFILE),
    "no file handle left for the graph": (GRAPH, errno.EMFILE),
    "disk full at line 12": (GRAPH, errno.ENOSPC),
    "disk full found only at close": (GRAPH, errno.ENOSPC),
    "I/O error found only at close": (GRAPH, errno.EIO),
    "disk full found by the sync": (GRAPH, errno.ENOSPC),
    "I/O error found by the sync": (GRAPH, errno.EIO),
    "new graph not put in place": (GRAPH, errno.EIO),
    "hard-linked graph: disk full found only at close": (GRAPH, errno.ENOSPC),
    "file-size limit below the graph": (GRAPH, errno.EFBIG),
    "hard-linked graph: file-size limit below the graph": (GRAPH, errno.EFBIG),
    "disk 100% full, a small older graph kept whole": ("{board}/disk/graph.asc", errno.ENOSPC),
    "directory with no room for another entry": ("{board}/disk/graph.asc", errno.ENOSPC),
    "disk with no room for the graph's bytes": ("{board}/disk/graph.asc", errno.ENOSPC),
    "as root, the board user's link to a file of root's": (GRAPH, errno.EACCES),
    "as root, root's link on to the board user's link to a file of root's":
        (GRAPH, errno.EACCES),
    "as root, the board user's link to a directory of root's":
        ("{board}/out2/graph.asc", errno.EACCES),
    "as root, a loop of root's own links": (GRAPH, errno.ELOOP),
    "as root, zentra.dat names a file of root's": ("{root}/victim/secret", errno.EACCES),
    "as root, zentra.dat names a disk device": ("{board}/out/disk", "a disk device is not written"),
    "as root, the list is a link to a file of root's": ("{board}/logs/" + LIST_NAME, errno.EACCES),
    "as root, zentra.dat is a link to a file of root's": ("{board}/zentra.dat", errno.EACCES),
    "as root, the output is zentra.dat":
        ("{board}/zentra.dat", "it is zentra.dat, which the run reads"),
    "as root, the output is the list": (
        "{board}/logs/" + LIST_NAME, "it is {board}/logs/" + LIST_NAME + ", which the run reads"),
    "as root, the identity of the board's user cannot be taken": (
        "{board}", f"its owner is user {pwd.getpwnam('nobody').pw_uid}, whose identity cannot be "
             f"taken ({os.strerror(errno.EPERM)}), and the run does not go on as root"),
    "as root, a board of root's whose LOGS directory the board user can write":
        ("{board}/logs/" + LIST_NAME, OPEN_TO_OTHERS.format("{board}/logs")),
    "as root, a board of root's whose zentra.dat the board user can write":
        ("{board}/zentra.dat", OPEN_TO_OTHERS.format("{board}/zentra.dat")),
    "as root, a board of root's whose graph's directory the board user can write":
        (GRAPH, OPEN_TO_OTHERS.format("{board}/out")),
    "as root, a board of root's whose graph is the board user's, in a sticky directory":
        (GRAPH, OPEN_TO_OTHERS.format("{board}/out")),
    "as root, a board of root's whose graph is the board user's link":
        (GRAPH, OPEN_TO_OTHERS.format("{board}/out/graph.asc")),
}


def shortened(name):
    """A name longer than 200 bytes in UTF-8 as its first and last 100, each
    cut moved inward to a whole character, with an ellipsis between."""
    data = name.encode()
    if len(data) <= 200:
        return name
    return data[:100].decode(errors="ignore") + "\u2026" + data[-100:].decode(errors="ignore")


def error_line(name, board, message):
    """The line standard error must hold: the name in UTF-8, as the system
    was asked for it and in full (the settings file's too), shortened, with
    C0 and C1 controls and DEL written as \\xHH, so that a name cannot drive
    the terminal; the system's words for the errno, or the program's own
    reason."""
    subject, error = ERROR_LINES[name]
    shown = "".join(
        "".join(f"\\x{b:02X}" for b in c.encode()) if ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F
        else c for c in shortened(subject.format(board=board.dir, root=board.root)))
    if isinstance(error, str):
        reason = f" ({error.format(board=board.dir)})"
    else:
        reason = f" ({os.strerror(error)})" if error is not None else ""
    return f"zentra: {message}: {shown}{reason}\n".encode()
NOBODY = pwd.getpwnam("nobody")
# A group the program's user belongs to besides its own: as root any number
# serves, as it is handed to setpriv; otherwise one of the user's own.
SPARE_GROUP = 100 if AS_ROOT else next((g for g in os.getgroups() if g != os.getegid()), None)


def hard_link(board):
    os.link(board.graph, board.path("out/other.asc"))


def linked_from_elsewhere(board):
    """out/graph.asc is a link to real/graph.asc, which holds the older graph."""
    os.mkdir(board.path("real"))
    os.rename(board.graph, board.path("real/graph.asc"))
    os.symlink("../real/graph.asc", board.graph)


def dangling_link(board):
    os.mkdir(board.path("real"))
    os.remove(board.graph)
    os.symlink("../real/graph.asc", board.graph)


def root_file_behind_a_link(board):
    """out/graph.asc is the board user's link to a file of root's."""
    os.mkdir(board.path("victim"))
    with open(board.path("victim/shadow"), "wb") as f:
        f.write(b"root's own\n")
    board.owners["victim"] = (0, 0)
    board.owners["victim/shadow"] = (0, 0)
    os.remove(board.graph)
    os.symlink("../victim/shadow", board.graph)


def root_file_behind_two_links(board):
    """out/graph.asc is root's link to the board user's link to a file of
    root's: the first link passes, the second does not."""
    root_file_behind_a_link(board)
    os.rename(board.graph, board.path("out/hop"))
    os.symlink("hop", board.graph)
    board.owners["out/graph.asc"] = (0, 0)


def root_directory_behind_a_link(board):
    """The graph's directory is the board user's link to a directory of root's."""
    os.mkdir(board.path("rootdir"))
    board.owners["rootdir"] = (0, 0)
    os.symlink("rootdir", board.path("out2"))
    board.write_settings(output=board_name(board.path("out2/graph.asc")))


def dangling_link_of(owner):
    def prepare(board):
        os.remove(board.graph)
        os.symlink("../nowhere.asc", board.graph)
        if owner is not None:
            board.owners["out/graph.asc"] = owner
    return prepare


def loop_of_root_links(board):
    """out/graph.asc and out/loop are root's links to each other."""
    os.remove(board.graph)
    os.symlink("loop", board.graph)
    os.symlink("graph.asc", board.path("out/loop"))
    board.owners["out/graph.asc"] = (0, 0)
    board.owners["out/loop"] = (0, 0)


def locked_directory_with_target(board):
    os.chmod(board.graph, 0o644)
    os.chmod(board.path("out"), 0o555)


def sticky(board):
    os.chmod(board.path("out"), 0o1777)


def someone_elses(board):
    """A graph that root owns and lets everyone write, in a sticky directory."""
    sticky(board)
    os.chmod(board.graph, 0o666)
    board.owners["out/graph.asc"] = (0, 0)


def mode_and_group(mode, group):
    def prepare(board):
        os.chmod(board.graph, mode)
        uid = NOBODY.pw_uid if AS_ROOT else os.geteuid()
        board.owners["out/graph.asc"] = (uid, group)
        if not AS_ROOT:
            os.chown(board.graph, uid, group)
    return prepare


def extended_attribute(board):
    os.setxattr(board.graph, "user.origin", b"board")


def owner_mode_group(uid, gid, mode):
    """A check that the graph ends with this owner, group and permission bits."""
    def check(board):
        if not os.path.exists(board.graph):
            return "no graph"
        info = os.stat(board.graph)
        got = (info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode))
        if got != (uid, gid, mode):
            return f"owner, group and mode {got[0]}, {got[1]}, {got[2]:o}; " \
                   f"expected {uid}, {gid}, {mode:o}"
    return check


@dataclasses.dataclass
class Case:
    name: str
    message: str | None  # None: the run ends normally
    prepare: object = None  # what to break or set up, given the board
    fault: dict | None = None  # for fault_shim: {graph}, {new} and {line12} are filled in
    graph: str = "old"  # afterwards the graph holds "old" (untouched) or "full" (the new graph)
    written: str | None = None  # "in place" (the same file) or "replaced" (a new one)
    graph_files: tuple = ("out/graph.asc",)  # the board's entries that hold the graph
    # the console before the report ends with the copy of the graph line
    # whose write failed, and holds nothing of the line after it
    shown: tuple[bytes, bytes] | None = None
    check: object = None  # a last look at the board: a problem, or None
    needs_root: bool = False  # sets an owner or group that only root can give
    run: dict = dataclasses.field(default_factory=dict)  # for Board.start
    feed: bytes | None = None  # written into the list, a pipe, while the program runs


CLOSE = {"ZENTRA_FAULT_CLOSE_AT": "{new}"}

CASES = [
    Case("settings file missing", "File not found", remove("zentra.dat")),
    Case("settings file unreadable", "Path/File access error", chmod(0o000, "zentra.dat")),
    Case("settings file is a directory", "Path/File access error",
         replace_with_directory("zentra.dat")),
    Case("settings file short", "Input past end of file", settings(lines=5)),
    Case("settings item too long", "Out of memory", settings(logs="x" * 1000000)),
    Case("LOGS directory missing", "Path not found",
         lambda b: b.write_settings(logs=logs_name(b.path("nologs")))),
    Case("logon list missing", "File not found", remove("logs/" + LIST_NAME)),
    Case("logon list unreadable", "Path/File access error", chmod(0o000, "logs/" + LIST_NAME)),
    Case("logon list is a directory", "Path/File access error",
         replace_with_directory("logs/" + LIST_NAME)),
    # A list that never ends, or never starts, is refused before a byte is
    # read; a pipe is read until its writer closes it.
    Case("logon list is a device", "Bad file name", list_linked_to("/dev/zero")),
    Case("logon list is a socket", "Bad file name", list_as_socket),
    Case("settings file is a device", "Bad file name", linked_to("zentra.dat", "/dev/zero")),
    Case("settings file is a socket", "Bad file name", as_socket("zentra.dat")),
    Case("logon list is a pipe", None, list_as_pipe, graph="full", feed=PIPE_FILLER + CALLS),
    Case("a line in a pipe led by more than 4 MiB of blanks", "Out of memory", list_as_pipe,
         feed=PIPE_FILLER + b" " * (4 * 1024 * 1024 + 1) + b"x\r\n"),
    Case("LOGS name too long", "Bad file name",
         lambda b: b.write_settings(logs=logs_name(b.path(LONG)))),
    Case("LOGS name with control bytes", "Path not found",
         lambda b: b.write_settings(logs=logs_name(b.path(ODD)))),
    Case("output directory missing", "Path not found", output("nowhere/graph.asc")),
    Case("output file read-only", "Path/File access error", chmod(0o444, "out/graph.asc")),
    Case("output directory not writable", "Path/File access error", not_writable_directory),
    Case("output is a directory", "Path/File access error", output("out")),
    Case("output on /dev/full", "Disk full", settings(output="/dev/full"),
         shown=(b"\x01l\r\n", b"ZENTRA")),
    Case("output name too long", "Bad file name", output("out/" + LONG)),
    Case("no file handle left from the start", "File not found",
         fault={"ZENTRA_FAULT_NOFILE_AT": "zentra.dat"}),
    Case("no file handle left for the graph", "Too many files",
         fault={"ZENTRA_FAULT_NOFILE_AT": "{graph}"}),
    # A plain graph is replaced whole, so a failure while writing it, or
    # while putting it in place, leaves the older one and no new file.
    Case("plain graph", None, graph="full", written="replaced"),
    Case("disk full at line 12", "Disk full", fault={"ZENTRA_FAULT_ROOM": "{line12}"},
         shown=(b"p.m.\r\n", b"Total Calls")),
    Case("disk full found only at close", "Disk full",
         fault=CLOSE | {"ZENTRA_FAULT_CLOSE_ERRNO": str(errno.ENOSPC)}),
    Case("I/O error found only at close", "Path/File access error",
         fault=CLOSE | {"ZENTRA_FAULT_CLOSE_ERRNO": str(errno.EIO)}),
    Case("disk full found by the sync", "Disk full",
         fault={"ZENTRA_FAULT_FSYNC_ERRNO": str(errno.ENOSPC)}),
    Case("I/O error found by the sync", "Path/File access error",
         fault={"ZENTRA_FAULT_FSYNC_ERRNO": str(errno.EIO)}),
    Case("new graph not put in place", "Path/File access error",
         fault={"ZENTRA_FAULT_RENAME_ERRNO": str(errno.EIO)}),
    Case("symbolic link to the graph: the link stays", None, linked_from_elsewhere, graph="full",
         written="replaced", graph_files=("real/graph.asc",)),
    Case("dangling link: creates its target", None, dangling_link, graph="full",
         graph_files=("real/graph.asc",)),
    Case("no older graph: 0666 less the umask", None, remove("out/graph.asc"), graph="full",
         check=owner_mode_group(NOBODY.pw_uid if AS_ROOT else os.geteuid(),
                                NOBODY.pw_gid if AS_ROOT else os.getegid(), 0o640),
         run={"umask": 0o027}),
    Case("permission bits and group kept", None, mode_and_group(0o640, SPARE_GROUP),
         graph="full", written="replaced", run={"groups": [SPARE_GROUP]},
         check=owner_mode_group(NOBODY.pw_uid if AS_ROOT else os.geteuid(), SPARE_GROUP, 0o640)),
    Case("as root, someone else's graph keeps its owner", None, chmod(0o604, "out/graph.asc"),
         graph="full", written="replaced", needs_root=True, run={"as_root": True},
         check=owner_mode_group(NOBODY.pw_uid, NOBODY.pw_gid, 0o604)),
    Case("as root, the board user's link to the board user's graph", None,
         linked_from_elsewhere, graph="full", written="replaced",
         graph_files=("real/graph.asc",), needs_root=True, run={"as_root": True}),
    # The walk gives up where the system does, and the system names the loop.
    Case("as root, a loop of root's own links", "Path not found", loop_of_root_links,
         needs_root=True, run={"as_root": True}),
    Case("as root, root's own dangling link creates its target", None,
         dangling_link_of((0, 0)), graph="full", graph_files=("nowhere.asc",),
         needs_root=True, run={"as_root": True}),
    # Where a new file would change what the name is, or cannot be made,
    # the graph is written in place, as a failure there always did.
    Case("hard-linked graph: both names see it", None, hard_link, graph="full",
         written="in place", graph_files=("out/graph.asc", "out/other.asc")),
    # A file-size limit fails the write that passes it, as a full disk does;
    # in place it is found before the older graph is touched.
    Case("file-size limit below the graph", "Disk full", run={"file_size": 1024}),
    Case("hard-linked graph: file-size limit below the graph", "Disk full", hard_link,
         run={"file_size": 1024}, graph_files=("out/graph.asc", "out/other.asc")),
    Case("hard-linked graph: disk full found only at close", "Disk full", hard_link,
         {"ZENTRA_FAULT_CLOSE_AT": "{graph}", "ZENTRA_FAULT_CLOSE_ERRNO": str(errno.ENOSPC)},
         graph="full", written="in place", graph_files=("out/graph.asc", "out/other.asc")),
    Case("directory not writable, graph writable", None, locked_directory_with_target,
         graph="full", written="in place"),
    Case("own graph in a sticky directory", None, sticky, graph="full", written="in place"),
    Case("someone else's graph in a sticky directory", None, someone_elses, graph="full",
         written="in place", needs_root=True, check=owner_mode_group(0, 0, 0o666)),
    Case("group that cannot be set", None, mode_and_group(0o666, 0), graph="full",
         written="in place", needs_root=True),
    Case("graph with an extended attribute", None, extended_attribute, graph="full",
         written="in place"),
]


# A user and a group that no database names.
UNKNOWN_USER = (54321, 54323)


def unknown_user(board):
    board.user = UNKNOWN_USER


def named_secret(board):
    board.write_settings(output=board_name(board.make_secret()))


def disk_device(board):
    """out/disk is a disk device that the board's user may write: a loop
    device that is never set up, so that a run that tried wrote nothing."""
    os.mknod(board.path("out/disk"), stat.S_IFBLK | 0o666, os.makedev(7, 250))
    board.write_settings(output=board_name(board.path("out/disk")))


def linked_to_secret(relative):
    def prepare(board):
        os.remove(board.path(relative))
        os.symlink(board.make_secret(), board.path(relative))
    return prepare


def roots_own(*steps):
    """A board of root's own, but for what `steps` hand to the board's user."""
    def prepare(board):
        board.roots_own = True
        for step in steps:
            step(board)
    return prepare


def given_to_board_user(relative, mode=None):
    def prepare(board):
        board.owners[relative] = (NOBODY.pw_uid, NOBODY.pw_gid)
        if mode is not None:
            board.modes[relative] = mode
    return prepare


def board_users_link(board):
    """out/graph.asc is the board user's link to a graph of root's."""
    os.rename(board.graph, board.path("out/real.asc"))
    os.symlink("real.asc", board.graph)
    board.owners["out/graph.asc"] = (NOBODY.pw_uid, NOBODY.pw_gid)


# Each attack of the board's user on root's night, and the one way a board
# of root's own is run: as root, each refused where it would touch a file
# the board's user could have chosen. Run by the package check too.
OWNER_CASES = [
    Case("as root, a board of the board user's: its new graph is the board user's", None,
         remove("out/graph.asc"), graph="full", needs_root=True, run={"as_root": True},
         check=owner_mode_group(NOBODY.pw_uid, NOBODY.pw_gid, 0o644)),
    Case("as root, a board of a user the system does not know: the graph is that user's and "
         "the directory's group's", None, both(remove("out/graph.asc"), unknown_user),
         graph="full", needs_root=True, run={"as_root": True},
         check=owner_mode_group(*UNKNOWN_USER, 0o644)),
    Case("as root, zentra.dat names a file of root's", "Path/File access error", named_secret,
         needs_root=True, run={"as_root": True}),
    Case("as root, zentra.dat names a disk device", "Path/File access error", disk_device,
         needs_root=True, run={"as_root": True}),
    Case("as root, the list is a link to a file of root's", "Path/File access error",
         linked_to_secret("logs/" + LIST_NAME), needs_root=True, run={"as_root": True}),
    Case("as root, zentra.dat is a link to a file of root's", "Path/File access error",
         linked_to_secret("zentra.dat"), needs_root=True, run={"as_root": True}),
    Case("as root, the output is zentra.dat", "Path/File access error", output("zentra.dat"),
         needs_root=True, run={"as_root": True}),
    Case("as root, the output is the list", "Path/File access error",
         output("logs/" + LIST_NAME), needs_root=True, run={"as_root": True}),
    Case("as root, the board user's link to a file of root's", "Path/File access error",
         root_file_behind_a_link, needs_root=True, run={"as_root": True}),
    Case("as root, root's link on to the board user's link to a file of root's",
         "Path/File access error", root_file_behind_two_links, needs_root=True,
         run={"as_root": True}),
    Case("as root, the board user's link to a directory of root's", "Path/File access error",
         root_directory_behind_a_link, needs_root=True, run={"as_root": True}),
    # Without the right to change its identity (a sandbox without
    # CAP_SETUID), the run stops before it reads anything.
    Case("as root, the identity of the board's user cannot be taken", "Path/File access error",
         needs_root=True,
         run={"as_root": True, "before": ["setpriv", "--bounding-set=-setuid,-setgid"]}),
    Case("as root, a board of root's own", None, roots_own(), graph="full", written="replaced",
         needs_root=True, run={"as_root": True}, check=owner_mode_group(0, 0, 0o644)),
    Case("as root, a board of root's whose LOGS directory the board user can write",
         "Path/File access error", roots_own(given_to_board_user("logs")), needs_root=True,
         run={"as_root": True}),
    Case("as root, a board of root's whose zentra.dat the board user can write",
         "Path/File access error", roots_own(given_to_board_user("zentra.dat", 0o664)),
         needs_root=True, run={"as_root": True}),
    Case("as root, a board of root's whose graph's directory the board user can write",
         "Path/File access error", roots_own(given_to_board_user("out", 0o775)),
         needs_root=True, run={"as_root": True}),
    # A sticky directory lets no one but root move root's entries.
    Case("as root, a board of root's whose graph is root's, in a sticky directory", None,
         roots_own(given_to_board_user("out", 0o1777), lambda board: board.owners.update(
             {"out": (0, 0)})), graph="full", written="in place", needs_root=True,
         run={"as_root": True}),
    Case("as root, a board of root's whose graph is the board user's, in a sticky directory",
         "Path/File access error", roots_own(given_to_board_user("out", 0o1777),
                                             given_to_board_user("out/graph.asc")),
         needs_root=True, run={"as_root": True}),
    Case("as root, a board of root's whose graph is the board user's link",
         "Path/File access error", roots_own(board_users_link), needs_root=True,
         run={"as_root": True}),
]


# Set-up from a pipe, as the README scripts it: every answer its default.
SETUP_KEYS = b"c\r\n\r\ny\ry" + b"\r\n" * 14

# The board's user, over and over: the file becomes a link to root's file,
# then a plain file again, each by a rename, so that it is always there.
SWAPPER = r"""
import os, sys
target, secret = sys.argv[1], sys.argv[2]
with open(target, "rb") as f:
    plain = f.read()
link, fresh = target + ".swap-link", target + ".swap-plain"
while True:
    try:
        os.symlink(secret, link)
        os.rename(link, target)
        with open(fresh, "wb") as f:
            f.write(plain)
        os.rename(fresh, target)
    except OSError:
        pass
"""


class Matrix:
    def __init__(self, binary, shim, viewer):
        self.scratch = tempfile.mkdtemp(prefix="zentra-matrix-", dir="/tmp")
        os.chmod(self.scratch, 0o755)
        # The program runs as nobody, who may be unable to reach the build
        # (a clone in a private home directory) or to read what a strict
        # umask made there: it runs from copies open to all.
        bin_dir = os.path.join(self.scratch, "bin")
        os.mkdir(bin_dir)
        os.chmod(bin_dir, 0o755)
        self.binary = self.open_copy(binary, bin_dir)
        self.shim = shim and self.open_copy(shim, bin_dir)
        self.viewer = self.open_copy(viewer, bin_dir)
        self.clock = (self.open_copy(FAKETIME_LIBRARY, bin_dir)
                      if os.path.isfile(FAKETIME_LIBRARY) else FAKETIME_LIBRARY)
        self.failures = []
        self.count = 0
        self.full_graph = None

    def board(self, name):
        root = os.path.join(self.scratch, re.sub(r"[^a-z0-9]+", "-", name.lower()))
        os.mkdir(root)
        os.chmod(root, 0o755)
        return Board(root, self.binary, self.shim, self.clock)

    @staticmethod
    def open_copy(path, directory):
        copy = shutil.copy(path, directory)
        os.chmod(copy, 0o755)
        return copy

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
        if len(self.graph_lines) != GRAPH_LINES + 1:
            self.fail("baseline", f"graph of {len(self.graph_lines) - 1} lines")

    def check_failure(self, name, message, status, out, err, board):
        self.count += 1
        found = REPORT.search(out)
        if status != 1:
            self.fail(name, f"exit status {status}, expected 1")
        if found is None:
            self.fail(name, f"no failure report at the end of {out[-200:]!r}")
        elif found.group(1) != message.encode():
            self.fail(name, f"message {found.group(1)!r}, expected {message!r}")
        if name not in ERROR_LINES:
            self.fail(name, "the case does not say what standard error must hold")
        elif err != error_line(name, board, message):
            self.fail(name, f"standard error {err[:500]!r}, expected "
                            f"{error_line(name, board, message)!r}")
        return found

    def check_success(self, name, status, out, err):
        self.count += 1
        if status != 0:
            self.fail(name, f"exit status {status}, expected 0: {out[-200:]!r}")
        if err:
            self.fail(name, f"wrote to standard error: {err[:500]!r}")

    def check_state(self, name, before, after, graph_holds, graph_files=("out/graph.asc",)):
        """Every entry is as it was, but for the graph's own, which hold the
        older graph or the new one as expected. A new file left behind shows
        as an entry that was not there."""
        for entry in sorted(set(before) | set(after)):
            if entry in graph_files and graph_holds == "full":
                if after.get(entry) != self.full_graph:
                    self.fail(name, f"{entry} holds {after.get(entry)!r:.60}, not the new graph")
            elif before.get(entry) != after.get(entry):
                self.fail(name, f"{entry} changed: {before.get(entry)!r:.60} -> "
                                f"{after.get(entry)!r:.60}")

    def check_console(self, name, out, found, shown):
        before = out[:found.start()]
        last, next_line = shown
        if not before.endswith(last) or next_line in before:
            self.fail(name, f"console before the report: {before[-200:]!r}")

    def run_case(self, case):
        if case.needs_root and not AS_ROOT:
            print(f"{case.name}: not root, cannot give the owner or group; skipped")
            return
        if "groups" in case.run and SPARE_GROUP is None:
            print(f"{case.name}: this user has no second group; skipped")
            return
        board = self.board(case.name)
        if case.prepare:
            try:
                case.prepare(board)
            except OSError as error:
                if error.errno != errno.ENOTSUP:
                    raise
                print(f"{case.name}: the file system cannot do it; skipped")
                return
        board.hand_over()
        fault = None
        if case.fault:
            line12 = sum(len(line) + 2 for line in self.graph_lines[:11]) + 5
            directory = os.path.dirname(board.graph)
            # The new file, named or not yet named (see fault_shim).
            values = {"graph": board.graph, "line12": line12,
                      "new": os.path.join(directory, ".graph.asc.*") + ":"
                             + os.path.join(directory, "(unnamed)")}
            fault = {k: v.format(**values) for k, v in case.fault.items()}
        before = board.snapshot()
        first = board.path(case.graph_files[0])
        inode = os.stat(first).st_ino if os.path.exists(first) else None
        feeder = None
        if case.feed is not None:
            feeder = threading.Thread(target=feed_pipe, args=(board.list, case.feed))
            feeder.start()
        status, out, err = board.run(fault, **case.run)
        if feeder:
            feeder.join(timeout=10)
            if feeder.is_alive():
                self.fail(case.name, "the program never read the pipe")
                # A reader that goes away at once lets the writer finish.
                os.close(os.open(board.list, os.O_RDONLY | os.O_NONBLOCK))
                feeder.join()
        if case.message is None:
            self.check_success(case.name, status, out, err)
        else:
            found = self.check_failure(case.name, case.message, status, out, err, board)
            if found and case.shown:
                self.check_console(case.name, out, found, case.shown)
        self.check_state(case.name, before, board.snapshot(), case.graph, case.graph_files)
        if case.name.startswith("settings") and case.message and b"Data retrieved" in out:
            self.fail(case.name, "announced settings it could not read")
        if case.written and os.path.exists(first):
            same = os.stat(first).st_ino == inode
            if same != (case.written == "in place"):
                self.fail(case.name, f"expected the graph {case.written}, it was "
                                     + ("written in place" if same else "replaced"))
        for problem in (case.check(board) if case.check else None, board.secret_problem()):
            if problem:
                self.fail(case.name, problem)
        if SECRET in out + err:
            self.fail(case.name, "root's file was shown")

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
        bounded_run.communicate(process, timeout=60)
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
        Its pages are 4 KiB, more than the graph, so a graph either fits
        whole or not at all. With no older graph the run fails and leaves no
        graph; with one, the graph is written in place in its room."""
        if not AS_ROOT:
            print("tmpfs cases: not root, cannot mount; skipped")
            return
        for name, message, options, filler, older in [
            ("directory with no room for another entry", "Too many files",
             "size=64k,nr_inodes=1", None, None),
            ("disk with no room for the graph's bytes", "Disk full", "size=4k", 4096, None),
            ("no room for another entry, but for the older graph", None,
             "size=64k,nr_inodes=2", None, OLD_GRAPH),
            ("disk 100% full, the older graph's room reused", None, "size=4k", None, OLD_GRAPH),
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
                if older:
                    with open(os.path.join(mount, "graph.asc"), "wb") as f:
                        f.write(older)
                board.write_settings(output=board_name(os.path.join(mount, "graph.asc")))
                board.hand_over()
                before = board.snapshot()
                status, out, err = board.run()
                if message:
                    self.check_failure(name, message, status, out, err, board)
                else:
                    self.check_success(name, status, out, err)
                self.check_state(name, before, board.snapshot(), "full" if older else "old",
                                 ("disk/graph.asc",))
            finally:
                subprocess.run(["umount", mount])

    def full_small_block_disk_case(self):
        """An older graph smaller than the new one, on a disk of 1 KiB blocks
        with not one free: the new file takes nothing, and the graph does
        not fit in the older one's room either. Room for the whole graph is
        asked for before the older graph is touched, so it stays whole."""
        name = "disk 100% full, a small older graph kept whole"
        if not AS_ROOT:
            print(f"{name}: not root, cannot mount; skipped")
            return
        board = self.board(name)
        image = os.path.join(board.root, "disk.img")
        mount = board.path("disk")
        os.mkdir(mount)
        with open(image, "wb") as f:
            f.truncate(1 << 20)
        if subprocess.run(["mkfs.ext2", "-q", "-F", "-b", "1024", "-m", "0", image],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0 \
                or subprocess.run(["mount", "-o", "loop", image, mount],
                                  stderr=subprocess.DEVNULL).returncode != 0:
            print(f"{name}: no ext2 image can be made and mounted here; skipped")
            return
        try:
            os.chmod(mount, 0o777)
            with open(os.path.join(mount, "graph.asc"), "wb") as f:
                f.write(OLD_GRAPH)
            with open(os.path.join(mount, "filler"), "wb", buffering=0) as f:
                try:
                    while True:
                        f.write(b"\0" * 1024)
                except OSError as error:
                    if error.errno != errno.ENOSPC:
                        raise
            board.write_settings(output=board_name(os.path.join(mount, "graph.asc")))
            board.hand_over()
            before = board.snapshot()
            status, out, err = board.run()
            self.check_failure(name, "Disk full", status, out, err, board)
            self.check_state(name, before, board.snapshot(), "old", ("disk/graph.asc",))
        finally:
            subprocess.run(["umount", mount])

    def signal_cases(self):
        """A signal in the middle of a long run leaves the settings file and
        the list as they were, the graph file old or new, and no new file
        beside it: while the list is read, and while the graph is written
        (each write slowed down, so that the signal surely comes then)."""
        board = self.board("signals")
        with open(board.list, "wb") as f:
            f.write(CALLS * 100000)
        board.hand_over()
        start = time.monotonic()
        process = board.start(quiet=True)
        bounded_run.communicate(process, timeout=60)
        length = time.monotonic() - start
        with open(board.graph, "rb") as f:
            full = f.read()
        if process.returncode != 0:
            self.fail("signals", f"the long run itself ended with {process.returncode}")
            return
        for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            for moment in (0.1, 0.5, 0.9, "graph"):
                name = f"{signal.Signals(number).name} " + (
                    "while the graph is written" if moment == "graph"
                    else f"at {int(moment * 100)}% of the run")
                with open(board.graph, "wb") as f:
                    f.write(OLD_GRAPH)
                before = board.snapshot()
                if moment == "graph":
                    process = self.signal_while_writing(board, number)
                else:
                    process = board.start(quiet=True)
                    time.sleep(length * moment)
                    process.send_signal(number)
                bounded_run.communicate(process, timeout=60)
                self.count += 1
                print(f"{name}: " + ("stopped by it" if process.returncode == -number
                                     else f"ended first with {process.returncode}"))
                if process.returncode != -number and (moment == "graph" or
                                                      process.returncode != 0):
                    self.fail(name, f"exit status {process.returncode}")
                after = board.snapshot()
                graph = after.pop("out/graph.asc", None)
                before.pop("out/graph.asc")
                if before != after:
                    self.fail(name, "a file other than the graph changed, or a new one was left: "
                                    f"{sorted(set(after) - set(before))}")
                if graph not in (OLD_GRAPH, full):
                    self.fail(name, "graph file neither the old one nor the new one")

    def viewer_cases(self):
        """zentra-view run by root works as whoever owns the directory it
        writes in (for standard output, the one it reads from), and as root
        reads and writes only where no one else can change the way."""
        board = self.board("viewer")
        board.make_secret()
        for name in ("mine", "theirs"):
            os.mkdir(board.path(name))
        os.symlink(board.secret, board.path("theirs/linked.asc"))
        os.symlink(board.secret, board.path("theirs/linked.ans"))
        with open(board.path("theirs/graph.asc"), "wb") as f:
            f.write(self.full_graph)
        board.roots_own = True
        for name in ("theirs", "theirs/graph.asc", "theirs/linked.asc", "theirs/linked.ans"):
            board.owners[name] = (NOBODY.pw_uid, NOBODY.pw_gid)
        board.hand_over()
        secret = board.secret
        for name, arguments, error in [
            ("a graph that is the board user's link to a file of root's",
             ("theirs/linked.asc",), f"cannot read theirs/linked.asc: {os.strerror(errno.EACCES)}"),
            ("a picture that is the board user's link to a file of root's",
             ("--ans", "-o", "theirs/linked.ans", "theirs/graph.asc"),
             f"cannot write theirs/linked.ans: {os.strerror(errno.EACCES)}"),
            ("a picture of root's from a directory that the board user can change",
             ("--ans", "-o", "mine/graph.ans", "theirs/graph.asc"),
             "cannot read theirs/graph.asc: " + OPEN_TO_OTHERS.format(board.path("theirs"))),
            ("a picture of root's over root's file", ("--ans", "-o", secret, "theirs/graph.asc"),
             f"cannot read theirs/graph.asc: " + OPEN_TO_OTHERS.format(board.path("theirs"))),
        ]:
            name = "as root, zentra-view on " + name
            status, out, err = board.run(as_root=True, binary=self.viewer, arguments=arguments)
            self.count += 1
            expected = f"zentra-view: {error}\n".encode()
            if status != 1 or err != expected:
                self.fail(name, f"status {status}, standard error {err!r}, expected {expected!r}")
            if SECRET in out or os.path.exists(board.path("mine/graph.ans")):
                self.fail(name, "root's file shown, or a picture written")
            problem = board.secret_problem()
            if problem:
                self.fail(name, problem)

    def swap_race(self, nights=1000, setups=50, views=200):
        """While the board's user swaps the graph, the list, zentra.dat and
        a picture between plain files and links to a file of root's, root
        runs the night, set-up and zentra-view --ans -o many times at once:
        root's file never changes and is never shown, whichever way each
        run goes."""
        name = "race with the board's user"
        board = self.board(name)
        board.make_secret()
        os.mkdir(board.path("pics"))
        source, picture = board.path("pics/graph.asc"), board.path("pics/graph.ans")
        with open(source, "wb") as f:
            f.write(self.full_graph)
        with open(picture, "wb") as f:
            f.write(b"an older picture\r\n")
        board.hand_over()
        swappers = [subprocess.Popen(
            ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", sys.executable,
             "-c", SWAPPER, target, board.secret],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for target in (board.graph, board.list, board.settings, picture)]
        jobs = ([{"as_root": True}] * nights
                + [{"as_root": True, "arguments": (), "given": SETUP_KEYS}] * setups
                + [{"as_root": True, "binary": self.viewer,
                    "arguments": ("--ans", "-o", picture, source)}] * views)
        try:
            with concurrent.futures.ThreadPoolExecutor(8) as pool:
                results = list(pool.map(lambda how: board.run(**how), jobs))
        finally:
            for swapper in swappers:
                swapper.kill()
                swapper.wait()
        self.count += 1
        ended = [status for status, _, _ in results]
        print(f"{name}: {len(jobs)} runs, {ended.count(0)} ended normally, "
              f"{ended.count(1)} refused")
        if set(ended) - {0, 1}:
            self.fail(name, f"exit statuses {sorted(set(ended))}")
        if 0 not in ended[:nights]:
            self.fail(name, "no night ran to the end: the race tried nothing")
        if any(SECRET in out + err for _, out, err in results):
            self.fail(name, "root's file was shown")
        problem = board.secret_problem()
        if problem:
            self.fail(name, problem)

    @staticmethod
    def signal_while_writing(board, number):
        """Starts a run that writes the graph slowly and sends it the signal
        once the new file has been open a while."""
        read_end, write_end = os.pipe()
        process = board.start({"ZENTRA_FAULT_OPEN_LOG_FD": str(write_end),
                               "ZENTRA_FAULT_WRITE_DELAY_US": "20000"},
                              pass_fds=(write_end,), quiet=True)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as log:
            for line in log:
                if b"/.graph.asc." in line or b"/(unnamed)" in line:
                    time.sleep(0.1)
                    process.send_signal(number)
                    break
        return process


def main():
    owners_only = sys.argv[1:2] == ["--owners"]
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    bounded_run.cap_files()
    binary, shim, viewer = (sys.argv[2], None, sys.argv[3]) if owners_only else sys.argv[1:]
    matrix = Matrix(os.path.abspath(binary), shim and os.path.abspath(shim),
                    os.path.abspath(viewer))
    try:
        matrix.baseline()
        # Every case is measured against the baseline's graph; without it
        # they would only hide the reason the baseline failed.
        if not matrix.failures:
            for case in ([] if owners_only else CASES) + OWNER_CASES:
                matrix.run_case(case)
            if AS_ROOT:
                matrix.viewer_cases()
                matrix.swap_race()
            if not owners_only:
                matrix.closed_streams_case()
                matrix.tmpfs_cases()
                matrix.full_small_block_disk_case()
                matrix.signal_cases()
    finally:
        subprocess.run(["chmod", "-R", "u+rwX", matrix.scratch])
        shutil.rmtree(matrix.scratch, ignore_errors=True)
    for failure in matrix.failures:
        print("FAIL", failure)
    print(f"{matrix.count} cases, {len(matrix.failures)} failures")
    sys.exit(1 if matrix.failures else 0)


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    main()
