"""Runs every command example of the documents against the built programs.

The examples are found as CONTRIBUTING.md ("Examples in the documents")
says: fenced blocks with a language in Markdown, `.EX`/`.EE` blocks marked
by a comment in the manual pages, and blocks indented by two blanks in the
Windows README. Each example runs in a scratch board of its own, under the
shell its block names, with the day fixed by the tests' clock: `sh` under
dash, `bash` under bash, `crontab` lines as cron starts them (the command
after the five time fields under dash), the `Exec` lines of an `ini`
drop-in as systemd splits them, and `bat` under wine's cmd, which only
`--system windows` (scripts/windows-check.sh) runs. An example on
SYNTAX_ONLY is only checked for syntax.

The documents' own paths are taken into the scratch board: /sbbs and
/var/www on Linux, c:\\sbbs and c:\\zentra on Windows. After an example has
run it must have ended with status 0, and what it says it makes must be
there: every display file, page, picture and ANSI art it names, and a
zentra.dat stored by a set-up it runs, which reads back as the keys it was
given store it.

Usage: doc_examples.py --zentra PROG --zentra-view PROG [--pictures png|no-png]
       doc_examples.py --system windows --programs DIR --wine WORDS
"""

from __future__ import annotations

import argparse
import datetime
import os
import re
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, os.pardir, os.pardir))
sys.path.insert(0, os.path.join(TOP, "tests", "check"))
sys.path.insert(0, os.path.join(TOP, "tests", "setup_check"))
import fake_clock  # noqa: E402
import setup_model  # noqa: E402

DOCUMENTS = ("README.md", "CONTRIBUTING.md", "man/zentra.1", "man/zentra-view.1",
             "contrib/windows/README.txt")

# Examples that are only checked for syntax, each with its reason. An entry
# names its document and the first line of its block as the reader sees it.
SYNTAX_ONLY = {
    ("README.md", "scripts/run-sample.sh   # build, then run the nightly graph job on the bundled sample board"):
        "builds the tree and runs every test, this one included; scripts/package-check.sh runs "
        "scripts/run-sample.sh on a fresh copy of the tree",
    ("README.md", "build/zentra-view build/sample/graph.asc"):
        "needs the board scripts/run-sample.sh leaves; scripts/package-check.sh runs it after that",
    ("README.md", "build/zentra-view build/sample/week.asc"):
        "needs the board scripts/run-sample.sh leaves; scripts/package-check.sh runs it after that",
    ("README.md", "cmake -S . -B build && cmake --build build"):
        "builds the whole tree and installs a package system-wide with dpkg; "
        "scripts/package-check.sh builds and installs that package",
    ("README.md", 'sudo systemctl enable --now "zentra@$(systemd-escape --path /sbbs/ctrl).timer"'):
        "systemctl needs a running systemd; scripts/package-check.sh verifies the units "
        "and runs the service's command line",
    ("README.md", "sudo chown -R bbs: /sbbs/ctrl /sbbs/text"):
        "needs root and the board's own user; systemctl edit needs a running systemd",
    ("README.md", 'sudo systemctl disable --now "zentra@$(systemd-escape --path /sbbs/ctrl).timer"'):
        "systemctl needs a running systemd, and dpkg -r the installed package; "
        "scripts/package-check.sh enables two timers and checks that removing the package leaves no link",
    ("contrib/windows/README.txt",
     'schtasks /create /tn "ZENTRA graph" /sc daily /st 00:05 /ru "%USERNAME%" /rp * /tr c:\\zentra\\nightly.cmd'):
        "schtasks changes the system's scheduled tasks",
    ("contrib/windows/README.txt", 'cd /d "c:\\My Board\\ctrl"'):
        "folders whose names have blanks, which stand for the reader's own and are not in the scratch board",
    ("contrib/windows/README.txt",
     'schtasks /create /tn "ZENTRA graph" /sc daily /st 00:05 /ru "%USERNAME%" /rp * '
     '/tr "\\"c:\\BBS Tools\\zentra\\nightly.cmd\\""'):
        "schtasks changes the system's scheduled tasks",
    ("man/zentra.1",
     'schtasks /create /tn "ZENTRA graph" /sc daily /st 00:05 /ru "%USERNAME%" /rp * /tr c:\\zentra\\nightly.cmd'):
        "schtasks changes the system's scheduled tasks",
    ("man/zentra.1", 'systemctl enable --now "zentra@$(systemd-escape --path /sbbs/ctrl).timer"'):
        "systemctl needs a running systemd; scripts/package-check.sh verifies the units",
    ("man/zentra-view.1", "ssh board cat /sbbs/text/menu/graph.asc | zentra-view -"):
        "ssh needs another machine",
    ("CONTRIBUTING.md", "cmake -S . -B build -DZENTRA_WERROR=ON && cmake --build build"):
        "builds the whole tree, as every check does",
    ("CONTRIBUTING.md", "scripts/test.sh         # build in build/ (ZENTRA_BUILD_DIR changes that), run every test"):
        "the whole test run and the whole CI, this test included",
    ("CONTRIBUTING.md",
     "build-fuzz/graph_run_fuzz -max_total_time=600 -jobs=2 -workers=2 /tmp/corpus fuzz/corpus/graph_run"):
        "ten minutes of fuzzing; scripts/reliability.sh runs the target briefly",
    ("CONTRIBUTING.md", "mkdir -p /tmp/mutants && mount -t tmpfs -o size=4g tmpfs /tmp/mutants"):
        "mounts a file system and runs a mutation tool from outside the tree for an hour",
}

# Commands that cmd runs itself, which are no programs of system32.
CMD_BUILTINS = {"cd", "chdir", "call", "echo", "set", "if", "for", "rem", "type", "copy", "del",
                "move", "md", "mkdir"}

# Blocks that hold something other than commands.
TEXT_LANGUAGES = {"text"}
RUN_LANGUAGES = {"sh", "bash", "crontab", "ini", "bat"}

HOW_TO_MARK = (
    "mark it as CONTRIBUTING.md says under \"Examples in the documents\": "
    "a language after the opening ``` (sh, bash, bat, crontab, ini, or text for what is not a command), "
    "a comment such as '.\\\" sh' on the line before .EX in a manual page, "
    "or four blanks of indent for what is not a command in README.txt")

# The fixed moment every example runs at, and so the day its graph shows.
MOMENT = datetime.datetime(2027, 1, 4, 0, 5, 0)
# What an example may write into one file.
FILE_LIMIT = 16 * 1024 * 1024
TIMEOUT = 60


@dataclass
class Example:
    document: str
    line: int          # of its first line in the document
    language: str
    text: str          # the lines as a reader sees them, escapes undone

    @property
    def first_line(self) -> str:
        return self.text.split("\n", 1)[0]

    @property
    def where(self) -> str:
        return f"{self.document}:{self.line}"


@dataclass
class Problems:
    items: list = field(default_factory=list)

    def add(self, where: str, message: str) -> None:
        self.items.append(f"{where}: {message}")


# ---------------------------------------------------------------- extraction

def markdown_examples(document: str, text: str, problems: Problems) -> list:
    examples, lines, i = [], text.split("\n"), 0
    while i < len(lines):
        fence = re.match(r"^(\s*)(```+|~~~+)\s*(\S*)", lines[i])
        if not fence:
            i += 1
            continue
        start, marker, language = i + 1, fence.group(2), fence.group(3)
        i += 1
        body = []
        while i < len(lines) and not lines[i].strip().startswith(marker):
            body.append(lines[i])
            i += 1
        i += 1
        if not language:
            problems.add(f"{document}:{start}", "a fenced block without a language; " + HOW_TO_MARK)
            continue
        examples.append(Example(document, start + 1, language, "\n".join(body)))
    return examples


def roff_text(line: str) -> str:
    """A line of roff as it reads on the page, for the few escapes examples use."""
    line = re.sub(r"\\f(\(..|\[[^]]*\]|.)", "", line)
    for escape, text in (("\\(dq", '"'), ("\\(aq", "'"), ("\\-", "-"), ("\\&", ""), ("\\e", "\\"),
                         ("\\ ", " ")):
        line = line.replace(escape, text)
    return line


# What a command line in a manual page's .nf block outside EXAMPLES
# starts with, so that an example put there is not passed over.
COMMAND_WORDS = {"zentra", "zentra-view", "cd", "sudo", "systemctl", "journalctl", "crontab", "ssh",
                 "man", "cmake", "dpkg", "apt-get", "printf", "schtasks"}


def looks_like_command(lines: list) -> bool:
    words = roff_text(lines[0]).split() if lines else []
    return bool(words) and (words[0] in COMMAND_WORDS or re.match(r"^[\d*]+$", words[0]) is not None)


def man_examples(document: str, text: str, problems: Problems) -> list:
    examples, lines, section = [], text.split("\n"), ""
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith(".SH"):
            section = line[3:].strip().strip('"')
        if line.startswith(".EX"):
            mark = re.match(r'^\.\\"\s*(\S+)\s*$', lines[i - 1]) if i else None
            start, body = i + 1, []
            i += 1
            while i < len(lines) and not lines[i].startswith(".EE"):
                body.append(roff_text(lines[i]))
                i += 1
            if not mark:
                problems.add(f"{document}:{start}", ".EX without a language on the line before it; " + HOW_TO_MARK)
            else:
                examples.append(Example(document, start + 1, mark.group(1), "\n".join(body)))
        elif line.startswith(".nf") and (section == "EXAMPLES" or looks_like_command(lines[i + 1:i + 2])):
            problems.add(f"{document}:{i + 1}", "an example in .nf/.fi is not found by the tests: "
                         "put it between .EX and .EE; " + HOW_TO_MARK)
        i += 1
    return examples


def readme_txt_examples(document: str, text: str, problems: Problems) -> list:
    """Blocks indented by exactly two blanks are commands for cmd; deeper
    indents are text."""
    examples, block, start = [], [], 0
    for number, line in enumerate(text.replace("\r\n", "\n").split("\n") + [""], 1):
        if re.match(r"^  \S", line):
            start = start if block else number
            block.append(line[2:])
        elif block:
            examples.append(Example(document, start, "bat", "\n".join(block)))
            block = []
    return examples


def all_examples(problems: Problems) -> list:
    examples = []
    for document in DOCUMENTS:
        with open(os.path.join(TOP, document), encoding="utf-8") as f:
            text = f.read()
        if document.endswith(".md"):
            found = markdown_examples(document, text, problems)
        elif document.endswith(".txt"):
            found = readme_txt_examples(document, text, problems)
        else:
            found = man_examples(document, text, problems)
        for example in found:
            if example.language not in RUN_LANGUAGES | TEXT_LANGUAGES:
                problems.add(example.where, f"language '{example.language}' is not one the tests know; "
                             + HOW_TO_MARK)
        examples += [e for e in found if e.language in RUN_LANGUAGES]
    keys = {(e.document, e.first_line) for e in examples}
    for key in SYNTAX_ONLY:
        if key not in keys:
            problems.add(key[0], f"SYNTAX_ONLY names a block that is not there any more: {key[1]!r}; "
                         "mend or remove its entry in tests/docs/doc_examples.py")
    return examples


# ---------------------------------------------------------------- running

def limit_files() -> None:
    resource.setrlimit(resource.RLIMIT_FSIZE, (FILE_LIMIT, FILE_LIMIT))


def yesterday_name() -> str:
    return (MOMENT - datetime.timedelta(days=1)).strftime("%m%d%y") + ".lol"


class Board:
    """A scratch directory standing for the machine's /sbbs and /var/www,
    with the sample board in sbbs/ctrl and the programs on PATH."""

    def __init__(self, programs: dict):
        self.root = tempfile.mkdtemp(prefix="zentra-docs-", dir="/tmp")
        self.ctrl = os.path.join(self.root, "sbbs", "ctrl")
        for path in ("sbbs/ctrl", "sbbs/text/menu", "var/www/board", "home", "bin"):
            os.makedirs(os.path.join(self.root, path))
        subprocess.run([os.path.join(TOP, "sample", "lay-board.sh"), self.ctrl, yesterday_name()[:6]],
                       check=True, preexec_fn=limit_files)
        self.bin = os.path.join(self.root, "bin")
        for name, binary in programs.items():
            self.wrap(name, binary)

    def wrap(self, name: str, binary: str) -> None:
        """Puts `name` on the examples' PATH: the built program started as
        the tests start it, with the fixed day."""
        env = fake_clock.environment(MOMENT.strftime("%Y-%m-%d %H:%M:%S"))
        words = " ".join(shlex.quote(w) for w in fake_clock.command(os.path.abspath(binary)))
        with open(os.path.join(self.bin, name), "w") as f:
            f.write("#!/bin/sh\n"
                    f"FAKETIME={shlex.quote(env['FAKETIME'])} LD_PRELOAD={shlex.quote(env['LD_PRELOAD'])} "
                    f"exec {words} \"$@\"\n")
        os.chmod(os.path.join(self.bin, name), 0o755)

    def map_paths(self, text: str) -> str:
        text = re.sub(r"/usr/bin/(zentra(?:-view)?)\b", r"\1", text)
        return re.sub(r"(?<![\w.~/-])/(sbbs|var/www)(?=/|\b)", lambda m: self.root + "/" + m.group(1), text)

    def environment(self) -> dict:
        env = {k: v for k, v in os.environ.items() if k not in ("LD_PRELOAD", "FAKETIME")}
        env["PATH"] = self.bin + os.pathsep + env.get("PATH", "/usr/bin:/bin")
        env["HOME"] = os.path.join(self.root, "home")
        env["TERM"] = "dumb"
        return env

    def graph_command(self) -> list:
        return ["zentra", "/"]

    def commands(self, example: Example) -> list:
        return commands_of(example)

    def logs_path(self) -> bytes:
        with open(os.path.join(self.ctrl, "zentra.dat"), "rb") as f:
            return f.read().split(b"\r\n")[1]

    def remove(self) -> None:
        shutil.rmtree(self.root, ignore_errors=True)


def windows_path(path: str) -> str:
    """A path of the Unix tree as wine's drive z: shows it."""
    return "z:" + os.path.abspath(path).replace("/", "\\")


class WineBoard(Board):
    """The same board for the Windows programs under wine: c:\\zentra is the
    unpacked zip, c:\\sbbs the board's tree, and every program started,
    cmd's children too, reads the fixed day from .faketime where it starts."""

    def __init__(self, programs: str, wine: list, clock: str):
        super().__init__({})
        self.programs, self.wine, self.clock = os.path.abspath(programs), wine, os.path.abspath(clock)
        with open(os.path.join(self.ctrl, ".faketime"), "w") as f:
            f.write(MOMENT.strftime("@%Y-%m-%d %H:%M:%S\n"))

    def map_paths(self, text: str) -> str:
        text = re.sub(r"(?i)c:\\zentra\\", lambda m: windows_path(self.programs) + "\\", text)
        return re.sub(r"(?i)c:\\sbbs\\", lambda m: windows_path(self.root) + "\\sbbs\\", text)

    def environment(self) -> dict:
        env = super().environment()
        env["LD_PRELOAD"] = self.clock
        env["FAKETIME_TIMESTAMP_FILE"] = ".faketime"
        return env

    def graph_command(self) -> list:
        return [*self.wine, os.path.join(self.programs, "zentra.exe"), "/"]

    def commands(self, example: Example) -> list:
        script = os.path.join(self.ctrl, "example.cmd")
        with open(script, "w", newline="\r\n") as f:
            f.write(self.map_paths(example.text) + "\n")
        return [([*self.wine, "cmd", "/c", "example.cmd"], example.text)]


def runs_setup(text: str) -> bool:
    """Whether a line starts the program without a "/": the set-up dialogue."""
    return any(re.search(r"(?:^|[\s|;&(\\])zentra(?:\.exe)?[ \t]*(?:$|[|;&<>)#])", line)
               for line in text.split("\n") if not line.lstrip().startswith("#"))


def runs_graph(text: str) -> bool:
    return re.search(r"(?:^|[\s|;&(\\])zentra(?:\.exe)?[ \t]+/", text) is not None


def setup_keys(logs: bytes) -> bytes:
    """What an operator types at a set-up an example leaves to them: the
    board's LOGS directory, confirmed, and Enter for every other question."""
    keys = b"c\r" + logs + b"\ry\ry"
    while True:
        prediction = setup_model.predict(keys)
        if prediction.settings is not None:
            return keys
        if len(keys) > 100 + len(logs):
            raise RuntimeError("the set-up model stores nothing for Enter at every colour")
        keys += b"\r"


def commands_of(example: Example) -> list:
    """The commands an example stands for, each as the argument list that
    runs it and the text it names files in."""
    if example.language in ("sh", "bash"):
        return [(["dash" if example.language == "sh" else "bash", "-e", "-c", example.text], example.text)]
    if example.language == "crontab":
        found = []
        for line in example.text.split("\n"):
            if line.strip() and not line.lstrip().startswith("#"):
                fields = line.split(None, 5)
                found.append((["dash", "-c", fields[5]], fields[5]))
        return found
    if example.language == "ini":
        found = []
        for line in example.text.split("\n"):
            exec_line = re.match(r"^\s*Exec\w*=[-@+!:]*(.*)$", line)
            # An empty one only clears the package's lines before it.
            if exec_line and exec_line.group(1).strip():
                found.append((shlex.split(exec_line.group(1)), exec_line.group(1)))
        return found
    return []


OUTPUT_FILE = re.compile(r"(?<![\w.-])([\w./-]+\.(?:asc|ans|html|png))\b")
# What each kind of file holds near its start: a PNG's signature, markup,
# an ANSI colour control, a display file's Ctrl-A colour code.
SIGNATURES = {".png": b"\x89PNG", ".html": b"<", ".ans": b"\x1b[", ".asc": b"\x01"}


def check_outputs(example: Example, board: Board, text: str, problems: Problems) -> None:
    for name in set(OUTPUT_FILE.findall(board.map_paths(text))):
        path = name if os.path.isabs(name) else os.path.join(board.ctrl, name)
        if not os.path.isfile(path) or os.path.getsize(path) == 0:
            problems.add(example.where, f"{name} is not there after the example ran")
            continue
        with open(path, "rb") as f:
            head = f.read(4096)
        signature = SIGNATURES[os.path.splitext(name)[1]]
        if signature not in head:
            problems.add(example.where, f"{name} does not look like its kind of file")


def check_stored_settings(example: Example, board: Board, keys: bytes, problems: Problems) -> None:
    """A set-up run by the example must have stored zentra.dat as the set-up
    model stores it for the keys it was given."""
    path = os.path.join(board.ctrl, "zentra.dat")
    if not os.path.isfile(path):
        problems.add(example.where, "its set-up stored no zentra.dat")
        return
    with open(path, "rb") as f:
        stored = f.read()
    prediction = setup_model.predict(keys)
    if prediction.settings is None:
        problems.add(example.where, "its set-up ends before the last question, yet stored zentra.dat")
    elif stored != prediction.settings:
        problems.add(example.where, f"zentra.dat does not read back as its keys store it: {stored!r}")


def piped_keys(example: Example) -> bytes | None:
    """The keys an example pipes into set-up itself, as dash makes them."""
    for line in example.text.split("\n"):
        pipe = re.match(r"^(.*)\|\s*zentra\s*$", line)
        if pipe:
            return subprocess.run(["dash", "-c", pipe.group(1)], capture_output=True, check=True,
                                  preexec_fn=limit_files, timeout=TIMEOUT).stdout
    return None


def run_example(example: Example, board: Board, problems: Problems) -> None:
    try:
        commands = board.commands(example)
        if not commands:
            return
        logs = board.logs_path()
        keys = setup_keys(logs)
        if not runs_graph(example.text):
            # The graph an example shows or turns into something else.
            run = subprocess.run(board.graph_command(), cwd=board.ctrl, env=board.environment(),
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 preexec_fn=limit_files, timeout=TIMEOUT)
            if run.returncode != 0:
                problems.add(example.where, "the sample board's graph could not be made for it")
                return
        if runs_setup(example.text):
            os.remove(os.path.join(board.ctrl, "zentra.dat"))
            piped = piped_keys(example)
            if piped is not None:
                keys = piped
        env = board.environment()
        for words, text in commands:
            # cron starts its commands in the home directory.
            cwd = board.ctrl if example.language != "crontab" else env["HOME"]
            words = [board.map_paths(w) for w in words]
            with open(os.path.join(board.root, "out"), "wb") as out:
                try:
                    run = subprocess.run(words, cwd=cwd, env=env, input=keys, stdout=out, stderr=out,
                                         preexec_fn=limit_files, timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    problems.add(example.where, f"did not end within {TIMEOUT} seconds")
                    return
            if run.returncode != 0:
                with open(os.path.join(board.root, "out"), "rb") as f:
                    output = f.read()[-2000:].decode("utf-8", "replace")
                problems.add(example.where, f"ended with status {run.returncode} (an example that cannot run "
                             "in a scratch board goes on SYNTAX_ONLY in tests/docs/doc_examples.py, "
                             f"with its reason):\n{output}")
                return
            check_outputs(example, board, text, problems)
        if runs_setup(example.text):
            check_stored_settings(example, board, keys, problems)
    finally:
        board.remove()


def check_syntax(example: Example, problems: Problems, system: str) -> None:
    if example.language in ("sh", "bash"):
        shell = "dash" if example.language == "sh" else "bash"
        run = subprocess.run([shell, "-n", "-c", example.text], capture_output=True, timeout=TIMEOUT)
        if run.returncode != 0:
            problems.add(example.where, f"{shell} -n finds a fault: {run.stderr.decode(errors='replace')}")
    elif example.language == "bat" and system == "windows":
        # cmd has no syntax check: the commands must at least be wine's, or
        # cmd's own, or a program named by its path, as the reader's own
        # folders hold it.
        system32 = os.path.join(os.environ["WINEPREFIX"], "drive_c", "windows", "system32")
        for line in example.text.split("\n"):
            program = line.split()[0].strip('"').lower() if line.split() else ""
            if (program and program not in CMD_BUILTINS and "\\" not in program
                    and not os.path.isfile(os.path.join(system32, program + ".exe"))):
                problems.add(example.where, f"{program} is not a program of wine's system32")


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--system", choices=("posix", "windows"), default="posix")
    parser.add_argument("--zentra", help="posix: the built zentra")
    parser.add_argument("--zentra-view", help="posix: the built zentra-view")
    parser.add_argument("--pictures", choices=("png", "no-png"), default="png",
                        help="posix: whether the viewer was built with PNG pictures")
    parser.add_argument("--programs", help="windows: the unpacked zip")
    parser.add_argument("--wine", help="windows: the words that start a Windows program")
    parser.add_argument("--fake-clock", help="windows: the tests' clock built for the host")
    parser.add_argument("--list", action="store_true", help="print the examples and how each is checked")
    arguments = parser.parse_args()

    problems = Problems()
    examples = all_examples(problems)
    ran = checked = 0
    for example in examples:
        reason = SYNTAX_ONLY.get((example.document, example.first_line))
        if arguments.list:
            how = f"syntax only: {reason}" if reason else f"run ({example.language})"
            print(f"{example.where}: {example.first_line}\n    {how}")
            continue
        if (example.language == "bat") != (arguments.system == "windows"):
            continue
        if reason:
            check_syntax(example, problems, arguments.system)
            checked += 1
            continue
        if arguments.pictures == "no-png" and "--png" in example.text:
            print(f"{example.where}: not run, this viewer was built without PNG pictures")
            continue
        if arguments.system == "windows":
            board = WineBoard(arguments.programs, shlex.split(arguments.wine), arguments.fake_clock)
        else:
            board = Board({"zentra": arguments.zentra, "zentra-view": arguments.zentra_view})
        run_example(example, board, problems)
        ran += 1
    if arguments.list:
        return 0
    for problem in problems.items:
        print(problem)
    print(f"{arguments.system}: {ran} examples run, {checked} checked for syntax only")
    return 1 if problems.items else 0


if __name__ == "__main__":
    sys.exit(main())
