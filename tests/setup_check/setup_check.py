#!/usr/bin/env python3
"""Runs the program's set-up mode on many generated piped dialogues and
compares every byte it writes with the reference model in setup_model.py.

Each case is the bytes of standard input and a scratch working directory,
perhaps holding an older settings file.  The console stream, the exit status
and the whole scratch tree after the run (the new settings file, or an older
one that must be left alone) are compared with the model.  A few cases that
store settings pointing at a prepared board are then run in graph mode, to
see the values come back as they were typed.

    setup_check.py --binary PATH [--cases N] [--seed S] [--jobs J] [--shrink]
"""

from __future__ import annotations

import argparse
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import setup_model as model  # noqa: E402

sys.path.insert(0, os.path.join(HERE, os.pardir, "check"))
import bounded_run  # noqa: E402
import fake_clock  # noqa: E402
import graph_model  # noqa: E402

TODAY = "1995-03-15 12:00:00"
LIST_NAME = "031495.lol"


@dataclass
class Case:
    seed: int
    index: int
    stdin: bytes
    # Relative path -> file bytes, or None for a directory, made before the run.
    tree: dict = field(default_factory=dict)
    through_pipe: bool = False
    round_trip: bool = False
    tags: list = field(default_factory=list)

    @property
    def name(self) -> str:
        return f"seed {self.seed} case {self.index}"


# ---------------------------------------------------------------- generation

FOREGROUNDS = [name for name in graph_model.FOREGROUND]
BACKGROUNDS = [name for name in graph_model.BACKGROUND]
ODD_COLOURS = [b"Red", b"WHITE", b"purple", b"light  blue", b"lightblue", b"grey ", b"Light Cyan", b"blue\t"]
ILL_FORMED = [b"red, blue", b'"red" x', b'"red"\t', b'"a"b', b",", b"a,", b'"x",y', b'  "q" "r"', b",,", b'"" ,']
# Bytes a typed reply may hold besides letters: everything but CR (which ends
# the reply); LF and NUL are passed over and must vanish from the reply.
ODD_BYTES = bytes(b for b in range(256) if b != 0x0D)


def random_text(rng: random.Random, length: int, commas: bool = False, tabs: bool = True) -> bytes:
    pool = b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 \\:.-_"
    out = bytearray()
    for _ in range(length):
        r = rng.random()
        if r < 0.80:
            out.append(rng.choice(pool))
        elif r < 0.86:
            out.append(0x09 if tabs else 0x5F)
        elif r < 0.93:
            out.append(rng.randint(0x80, 0xFF))
        else:
            b = rng.choice(ODD_BYTES)
            if b == 0x2C and not commas:
                b = 0x2E
            out.append(b)
    return bytes(out)


def quoted(rng: random.Random, body: bytes) -> bytes:
    """A reply in double quotes, sometimes left open or followed by blanks."""
    body = body.replace(b'"', b"'")
    r = rng.random()
    if r < 0.15:
        return b'"' + body
    return rng.choice([b"", b"", b" ", b"\t "]) + b'"' + body + b'"' + b" " * rng.choice([0, 0, 1, 3])


def decorate(rng: random.Random, reply: bytes) -> bytes:
    """Blanks and tabs around a reply, which forming removes (a tab at the end stays)."""
    if rng.random() < 0.25:
        reply = rng.choice([b" ", b"  ", b"\t", b" \t "]) + reply
    if rng.random() < 0.25:
        reply = reply + rng.choice([b" ", b"   ", b"\t", b" \t"])
    return reply


def long_reply(rng: random.Random) -> bytes:
    return random_text(rng, rng.choice([rng.randint(60, 200), rng.randint(250, 262), rng.randint(263, 400)]))


def drive_reply(rng: random.Random) -> bytes:
    r = rng.random()
    if r < 0.45:
        return decorate(rng, bytes([rng.choice(b"cdeCDExz")]) + rng.choice([b"", b"", b":", b":\\sbbs", b"d"]))
    if r < 0.60:
        return b""
    if r < 0.75:
        return quoted(rng, rng.choice([b" d", b"d", b"", b",x", b"\tq", b"cd"]))
    if r < 0.9:
        return decorate(rng, random_text(rng, rng.randint(1, 6)))
    return long_reply(rng)


def path_reply(rng: random.Random) -> bytes:
    r = rng.random()
    if r < 0.25:
        return b""
    if r < 0.45:
        return decorate(rng, rng.choice([b"\\sbbs\\data\\logs", b"\\bbs\\logs", b"c:\\sbbs\\logs\\", b"logs", b"\\"]))
    if r < 0.6:
        return quoted(rng, rng.choice([b"\\logs,old", b"  \\x\\y  ", b"\\a b ", b"", b"\tlogs"]))
    if r < 0.85:
        return decorate(rng, random_text(rng, rng.randint(1, 40)))
    return long_reply(rng)


def output_reply(rng: random.Random) -> bytes:
    r = rng.random()
    if r < 0.3:
        return b""
    if r < 0.5:
        return decorate(rng, rng.choice([b"graph.asc", b"GRAPH.ASC", b"d:\\sbbs\\text\\menu\\logon2.asc", b"out.ans"]))
    if r < 0.65:
        return quoted(rng, rng.choice([b"g,1.asc", b" lead.asc", b"trail.asc ", b""]))
    if r < 0.9:
        return decorate(rng, random_text(rng, rng.randint(1, 40)))
    return long_reply(rng)


def edge_reply(rng: random.Random, question: int) -> bytes:
    """A value that puts the end of a later question that shows it as its
    default on, or right beside, the last columns of a row."""
    entry = model.COLOUR_QUESTIONS[question][2]
    showing = [text for text, shown, _ in model.COLOUR_QUESTIONS if shown == entry]
    if not showing:
        return b""
    width = rng.choice([77, 78, 79, 80, 81, 157, 158, 159, 160, 161]) - len(rng.choice(showing)) - len(b") :")
    return random_text(rng, width, tabs=False).replace(b'"', b"'").lstrip(b" \t").ljust(width, b"x")


def colour_reply(rng: random.Random, question: int) -> bytes:
    r = rng.random()
    if r < 0.08:
        return edge_reply(rng, question)
    if r < 0.30:
        return decorate(rng, rng.choice(FOREGROUNDS + BACKGROUNDS))
    if r < 0.50:
        return b""
    if r < 0.62:
        return decorate(rng, rng.choice(ODD_COLOURS))
    if r < 0.74:
        return quoted(rng, rng.choice([b"light, blue", b" red", b"red ", b"", b"\tcyan", b"a,b,c"]))
    if r < 0.82:
        return decorate(rng, random_text(rng, rng.randint(1, 30)))
    if r < 0.92:
        # Shown again as a default, a value of about these lengths puts the
        # end of the question near the right edge, where "? " may not fit.
        return random_text(rng, rng.choice([rng.randint(40, 55), rng.randint(120, 135), rng.randint(200, 215)]))
    return long_reply(rng)


def sprinkle(rng: random.Random, data: bytes, rate: float) -> bytes:
    """LF and NUL bytes that the reading passes over."""
    if rate == 0:
        return data
    out = bytearray()
    for b in data:
        while rng.random() < rate:
            out.append(rng.choice(b"\n\0"))
        out.append(b)
    return bytes(out)


class Script:
    """Keyboard input laid out along the dialogue, so most cases get far."""

    def __init__(self, rng: random.Random, noise: float, ill_rate: float):
        self.rng = rng
        self.noise = noise
        self.ill_rate = ill_rate
        self.out = bytearray()
        # A CR typed after a confirmation key is the next reply, already given.
        self.reply_given = False

    def line_end(self) -> bytes:
        return self.rng.choice([b"\r", b"\r", b"\r\n", b"\r\n", b"\n\r", b"\r\0", b"\r\n\n"])

    def reply(self, body: bytes):
        if self.reply_given:
            self.reply_given = False
            return
        while self.rng.random() < self.ill_rate:
            self.out += sprinkle(self.rng, decorate(self.rng, self.rng.choice(ILL_FORMED)), self.noise) + self.line_end()
        self.out += sprinkle(self.rng, body, self.noise) + self.line_end()

    def key(self, confirm: bool):
        rng = self.rng
        if confirm:
            k = rng.choice(b"yY")
        else:
            k = rng.choice([ord("n"), ord("N"), 0x0D, ord("q"), 0x20, 0x1B, rng.randint(1, 255)])
            if k in b"yY\n":
                k = ord("n")
        if rng.random() < self.noise * 4:
            self.out += rng.choice([b"\n", b"\0", b"\0\n"])
        self.out.append(k)
        if rng.random() < 0.5:
            self.out += rng.choice([b"\r", b"\r\n"])
            self.reply_given = True


def dialogue_input(rng: random.Random, tags: list, replies=None) -> bytes:
    """`replies` fixes the answers (drive, path, output, the colours); random otherwise."""
    noise = rng.choice([0, 0, 0.02, 0.1])
    script = Script(rng, noise, 0 if replies else rng.choice([0, 0, 0.1, 0.3]))
    rounds = 1 if replies else rng.choice([1, 1, 1, 2, 3])
    for r in range(rounds):
        script.reply(replies[0] if replies else drive_reply(rng))
        script.reply(replies[1] if replies else path_reply(rng))
        script.key(r == rounds - 1)
    if rounds > 1:
        tags.append("first confirmation refused")
    rounds = 1 if replies else rng.choice([1, 1, 1, 2, 3])
    for r in range(rounds):
        script.reply(replies[2] if replies else output_reply(rng))
        script.key(r == rounds - 1)
    if rounds > 1:
        tags.append("second confirmation refused")
    for k in range(len(model.COLOUR_QUESTIONS)):
        script.reply(replies[graph_model.PATH_ITEMS + k] if replies else colour_reply(rng, k))
    if rng.random() < 0.2:
        script.out += random_text(rng, rng.randint(1, 20)) + b"\r"
    return bytes(script.out)


def logon_line(alias: bytes, time_on: bytes, time_off: bytes, counters: tuple) -> bytes:
    minutes, read, posted, uploads, downloads = (b"%3d" % c for c in counters)
    return (alias.ljust(25) + b" " + b" 1" + b" " + b"TELNET  " + b" " + time_on + b" " + time_off + b" "
            + minutes + read + posted + b"  0  0" + uploads + downloads + b"\r\n")


BOARD_LIST = (
    logon_line(b"Night Owl", b"00:05", b"00:40", (35, 12, 1, 0, 2))
    + logon_line(b"Baron Red", b"09:10", b"09:55", (45, 3, 0, 1, 0))
    + logon_line(b"Modem Wolf", b"23:30", b"00:20", (50, 7, 2, 0, 1))
)
LOGS_REPLIES = [b"board\\logs", b"BOARD\\Logs", b".\\board\\logs", b'"board\\logs"', b"  board/logs  "]
OUTPUT_REPLIES = [(b"", "graph.asc"), (b"G2.ASC", "G2.ASC"), (b"out\\g3.asc", "out/g3.asc"),
                  (b'"g,4.asc"', "g,4.asc"), (b'" g5.asc"', " g5.asc")]


def round_trip_case(rng: random.Random, case: Case):
    """Settings that point at a board in the scratch directory."""
    colours = []
    for k in range(len(model.COLOUR_QUESTIONS)):
        reply = colour_reply(rng, k)
        while model.form_reply(reply) is None:
            reply = colour_reply(rng, k)
        colours.append(reply)
    output = rng.choice(OUTPUT_REPLIES)
    replies = [rng.choice([b"c", b"D", b"x:\\"]), rng.choice(LOGS_REPLIES), output[0]] + colours
    case.stdin = dialogue_input(rng, case.tags, replies)
    case.tree = {"board": None, "board/logs": None, "board/logs/" + LIST_NAME: BOARD_LIST, "out": None}
    case.round_trip = True
    case.tags.append("round trip to " + output[1])


def gen_case(seed: int, index: int) -> Case:
    rng = random.Random(f"setup {seed} {index}")
    case = Case(seed, index, b"", through_pipe=rng.random() < 0.3)
    r = rng.random()
    if r < 0.1:
        round_trip_case(rng, case)
        return case
    if r < 0.15:
        # Unstructured keys: mostly line ends and confirmations.
        case.stdin = bytes(rng.choice(b"\r\r\r\ryYn\n\0a,\" \t\xaf") for _ in range(rng.randint(0, 120)))
        case.tags.append("unstructured")
    else:
        case.stdin = dialogue_input(rng, case.tags)
    if rng.random() < 0.15:
        case.stdin = case.stdin[: rng.randint(0, len(case.stdin))]
        case.tags.append("input cut short")
    env = rng.random()
    old = bytes(rng.choice(b"abc \r\n,\"") for _ in range(rng.randint(0, 60)))
    if env < 0.2:
        case.tree["zentra.dat"] = old
        case.tags.append("older zentra.dat")
    elif env < 0.25:
        case.tree["ZENTRA.DAT"] = old
        case.tags.append("lone ZENTRA.DAT")
    elif env < 0.28:
        case.tree["zentra.dat"] = old
        case.tree["ZENTRA.DAT"] = b"other\r\n"
        case.tags.append("zentra.dat beside ZENTRA.DAT")
    elif env < 0.32:
        case.tree["zentra.dat"] = None
        case.tags.append("zentra.dat is a directory")
    return case


# ---------------------------------------------------------------- expectations


def settings_target(tree: dict) -> str:
    """The name the settings file is stored under: as written, or the one
    entry of another letter case."""
    if "zentra.dat" in tree:
        return "zentra.dat"
    matches = [name for name in tree if "/" not in name and name.lower() == "zentra.dat"]
    return matches[0] if len(matches) == 1 else "zentra.dat"


def expected_tree(case: Case, prediction: model.Prediction) -> dict:
    tree = dict(case.tree)
    if prediction.settings is not None:
        tree[settings_target(case.tree)] = prediction.settings
    return tree


def predict(case: Case, cwd: str = "/") -> model.Prediction:
    writable = case.tree.get(settings_target(case.tree), b"") is not None
    return model.predict(case.stdin, settings_writable=writable, cwd=os.fsencode(cwd))


def expected_graph(values: list) -> bytes:
    items = graph_model.call_lines(BOARD_LIST)
    colours = graph_model.element_colours(values[graph_model.PATH_ITEMS:])
    date = graph_model.yesterday_of(1995, 3, 15)
    return graph_model.render_graph(colours, date, graph_model.fill_slots(items), graph_model.compute_totals(items))[1]


# ---------------------------------------------------------------- running


def materialise(tree: dict, root: str):
    for name in sorted(tree):
        path = os.path.join(root, name)
        if tree[name] is None:
            os.makedirs(path, exist_ok=True)
        else:
            with open(path, "wb") as handle:
                handle.write(tree[name])


def snapshot(root: str) -> dict:
    tree = {}
    for directory, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, root)
            if os.path.isdir(path):
                tree[relative] = None
            else:
                with open(path, "rb") as handle:
                    tree[relative] = handle.read()
    return tree


LOCATION = re.compile(rb" at address [0-9A-F]{4}:[0-9A-F]{4}\r\n\Z")


def first_difference(expected: bytes, actual: bytes) -> str:
    at = next((i for i, (a, b) in enumerate(zip(expected, actual)) if a != b), min(len(expected), len(actual)))
    start = max(0, at - 60)
    return (f"first difference at byte {at} (expected {len(expected)} bytes, got {len(actual)})\n"
            f"    expected: {expected[start:at + 60]!r}\n"
            f"    actual:   {actual[start:at + 60]!r}")


@dataclass
class Outcome:
    case: Case
    problems: list


def run_binary(binary: str, case: Case, scratch: str, stdin_path: str, stdout_path: str):
    with open(stdout_path, "wb") as out:
        if case.through_pipe:
            done = bounded_run.run(fake_clock.command(binary), cwd=scratch, input=case.stdin, stdout=out,
                                   stderr=subprocess.PIPE, timeout=20)
        else:
            with open(stdin_path, "rb") as source:
                done = bounded_run.run(fake_clock.command(binary), cwd=scratch, stdin=source, stdout=out,
                                       stderr=subprocess.PIPE, timeout=20)
    with open(stdout_path, "rb") as handle:
        return done.returncode, handle.read(), done.stderr


def error_line(system: str, line: bytes) -> bytes:
    """The part of the standard-error line that `system` is checked on: on
    Windows the file and the reason are the system's own words, so only the
    program's name, the message and the line's end."""
    if system != "windows":
        return line
    text = line.rstrip(b"\r\n")
    return b": ".join(text.split(b": ")[:2]) + line[len(text):]


def names_a_drive(text: bytes) -> bool:
    return len(text) >= 2 and chr(text[0]).isascii() and chr(text[0]).isalpha() and text[1:2] == b":"


def reads_back_on(system: str, values: list) -> bool:
    """Whether a graph run on `system` finds the logs where the model looks.
    On Windows a relative logs path behind a drive counts from that drive's
    own directory, not from the board's."""
    if system != "windows":
        return True
    drive, logs = values[0], values[1]
    relative = not logs.startswith((b"\\", b"/")) and not names_a_drive(logs)
    return not (names_a_drive(drive) and relative)


def check_case(case: Case, binary: str, system: str = "posix") -> Outcome:
    problems = []
    with tempfile.TemporaryDirectory(prefix="setup-check-") as base:
        scratch = os.path.join(base, "work")
        os.mkdir(scratch)
        want = predict(case, scratch)
        materialise(case.tree, scratch)
        stdin_path = os.path.join(base, "stdin")
        with open(stdin_path, "wb") as handle:
            handle.write(case.stdin)
        try:
            status, console, errors = run_binary(binary, case, scratch, stdin_path,
                                                 os.path.join(base, "stdout"))
        except subprocess.TimeoutExpired:
            return Outcome(case, ["the run did not end within 20 seconds"])
        except bounded_run.OutputPastCap as past:
            return Outcome(case, [str(past)])
        console = LOCATION.sub(b" at address " + model.LOCATION_PLACEHOLDER + b"\r\n", console)
        if console != want.console:
            problems.append("console: " + first_difference(want.console, console))
        if status != want.status:
            problems.append(f"exit status {status}, expected {want.status}")
        if error_line(system, errors) != error_line(system, want.error):
            problems.append(f"standard error {errors[:300]!r}, expected {want.error[:300]!r}")
        tree, expected = snapshot(scratch), expected_tree(case, want)
        for name in sorted(set(tree) | set(expected)):
            if tree.get(name, "missing") != expected.get(name, "missing"):
                if name not in tree or name not in expected:
                    problems.append(f"{name}: {'missing' if name not in tree else 'not expected'}")
                elif None in (tree[name], expected[name]):
                    problems.append(f"{name}: directory and file differ")
                else:
                    problems.append(f"{name}: " + first_difference(expected[name], tree[name]))
        if case.round_trip and not problems and want.status == 0 and reads_back_on(system, want.values):
            problems += check_round_trip(binary, scratch, want.values)
    return Outcome(case, problems)


def check_round_trip(binary: str, scratch: str, values: list) -> list:
    done = bounded_run.run(fake_clock.command(binary, "/"), cwd=scratch, env=fake_clock.environment(TODAY),
                           stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=20)
    if done.returncode != 0:
        return [f"graph run on the stored settings: exit status {done.returncode}\n    console tail: "
                f"{done.stdout[-200:]!r}"]
    output = graph_model.map_name(values[2]).decode("latin-1")
    try:
        with open(os.path.join(scratch, output), "rb") as handle:
            graph = handle.read()
    except OSError as error:
        return [f"graph run on the stored settings: no graph file {output!r} ({error})"]
    want = expected_graph(values)
    if graph != want:
        return ["graph run on the stored settings, graph file: " + first_difference(want, graph)]
    return []


def shrink(case: Case, binary: str) -> Case:
    """A shorter input that still shows a difference, by cutting chunks out."""
    current = case
    chunk = max(1, len(case.stdin) // 2)
    while chunk >= 1:
        i, progressed = 0, False
        while i < len(current.stdin):
            trial = Case(case.seed, case.index, current.stdin[:i] + current.stdin[i + chunk:], dict(case.tree),
                         case.through_pipe, False, case.tags)
            if check_case(trial, binary).problems:
                current, progressed = trial, True
            else:
                i += chunk
        if not progressed:
            chunk //= 2
    return current


def describe(outcome: Outcome) -> str:
    case = outcome.case
    lines = [f"DIFFERENCE in {case.name}" + (f" [{', '.join(case.tags)}]" if case.tags else ""),
             f"  stdin ({'pipe' if case.through_pipe else 'file'}, {len(case.stdin)} bytes): {case.stdin!r}"]
    if case.tree:
        lines.append(f"  before the run: {sorted(case.tree)}")
    lines += ["  " + problem for problem in outcome.problems]
    return "\n".join(lines)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cases", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    parser.add_argument("--shrink", action="store_true", help="cut the first failing input down before showing it")
    parser.add_argument("--system", choices=["posix", "windows"], default="posix",
                        help="the system the program is built for")
    args = parser.parse_args()
    graph_model.SYSTEM = args.system
    bounded_run.cap_files()
    binary = os.path.abspath(args.binary)
    if fake_clock.LIBRARY is None:
        print("libfaketime is not installed (Debian package faketime)")
        return 2

    cases = [gen_case(args.seed, index) for index in range(args.cases)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        outcomes = list(pool.map(lambda case: check_case(case, binary, args.system), cases))
    failed = [outcome for outcome in outcomes if outcome.problems]
    for outcome in failed[:5]:
        print(describe(outcome))
    if failed and args.shrink:
        smaller = shrink(failed[0].case, binary)
        print("SHRUNK " + describe(check_case(smaller, binary)))
    stored = sum(1 for case in cases if predict(case).status == 0)
    trips = sum(1 for case in cases if case.round_trip)
    print(f"{len(cases) - len(failed)} of {len(cases)} cases agree with the model "
          f"({stored} store settings, {trips} read back by a graph run)")
    return 1 if failed else 0


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    sys.exit(main())
