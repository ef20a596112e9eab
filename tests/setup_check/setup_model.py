"""Reference model of set-up mode fed from a pipe, written apart from the program.

Given the bytes on standard input (not a terminal) and what stands in the
working directory where the settings file goes, `predict` works out the exact
bytes the program writes to a standard output that is not a terminal, its
exit status, and the settings file it stores (or that it stores none).

Everything works on byte strings: replies are code page 437 and pass through
unchanged, whatever their value.
"""

from __future__ import annotations

import errno
import os
import sys
from dataclasses import dataclass

# The graph check's model already carries the failure report and the
# fixed-width field; both are plain functions, so they are shared.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "check"))
from graph_model import (LOCATION_PLACEHOLDER, Failure, error_line, failure_report, fit_to_width,  # noqa: E402,F401
                         full_name)

CR, LF, NUL, BLANK, TAB, QUOTE, COMMA, BELL = 0x0D, 0x0A, 0x00, 0x20, 0x09, 0x22, 0x2C, 0x07
LINE_END = b"\r\n"
CONSOLE_WIDTH = 80
MAX_REPLY = 255
# Ends a text file for good, so a reply may not hold it.
END_OF_FILE_MARK = 0x1A
RAQUO = b"\xaf"

DEFAULT_LOGS_PATH = b"\\sbbs\\data\\logs"
DEFAULT_OUTPUT_PATH = b"graph.asc"

DRIVE_PROMPT = b" " + RAQUO + b" "
PATH_PROMPT = b"Path = "
OUTPUT_PROMPT = RAQUO + b" "

OUTPUT_HELP = (
    b"The default output file is GRAPH.ASC and is placed",
    b"in the working directory. If you would like to rename",
    b"the complete path and file name then enter it below.",
)
# The help offers every name the colour tables take, once, in columns of 15,
# each line cut to its width.
NAME_COLUMN_WIDTH = 15
FOREGROUND_NAMES = (
    (b"black", b"red", b"magenta", b"light blue", b"light magenta"),
    (b"green", b"brown", b"light green", b"yellow", b"cyan"),
    (b"white", b"light cyan", b"blue", b"grey", b"light red"),
)
FOREGROUND_WIDTH = 73
BACKGROUND_NAMES = (
    (b"black", b"red", b"magenta", b"green"),
    (b"brown", b"blue", b"cyan", b"white"),
)
BACKGROUND_WIDTH = 50


def name_columns(names: tuple[bytes, ...], width: int) -> bytes:
    return fit_to_width(b"".join(fit_to_width(name, NAME_COLUMN_WIDTH) for name in names), width)


# (text before the value, entry shown as the default or None, entry stored).
# Entries are numbered 1 to 14 as in the settings record; question 4 really
# has no blank after "is:".
COLOUR_QUESTIONS = (
    (b"Label Color 1 (default is: white) :", None, 1),
    (b"Label 1 background (default is: black) :", None, 8),
    (b"Label Color 2 (default is: ", 1, 2),
    (b"Label 2 background (default is:", 8, 9),
    (b"Time Line Color (default is: ", 2, 3),
    (b"Time Line Background (default is: ", 9, 10),
    (b"Grid Color (default is: ", 3, 4),
    (b"Grid Background (default is: ", 10, 11),
    (b"Usage Data Color (default is: ", 4, 5),
    (b"Usage Data Background (default is: ", 11, 12),
    (b"Stats Color 1 (default is: ", 1, 6),
    (b"Stats 1 Background (default is: ", 8, 13),
    (b"Stats Color 2 (default is: ", 2, 7),
    (b"Stats 2 Background (default is: ", 9, 14),
)
FIXED_DEFAULTS = {1: b"white", 8: b"black"}


class Console:
    """The console channel as a byte stream, with its column bookkeeping."""

    def __init__(self):
        self.out = bytearray()
        self.column = 0

    def _advance(self, data: bytes):
        for b in data:
            if b == TAB:
                # At the right edge a TAB starts the next row and lands on 8.
                self.column = 8 if self.column >= CONSOLE_WIDTH else min(CONSOLE_WIDTH, (self.column // 8 + 1) * 8)
            else:
                self.column = self.column % CONSOLE_WIDTH + 1

    def raw(self, data: bytes):
        """Bytes shown with no fit rule (the echo of what is typed)."""
        self.out += data
        self._advance(data)

    def text(self, data: bytes):
        if not data:
            return
        if len(data) > CONSOLE_WIDTH - self.column and self.column != 0:
            self.end_line()
        self.raw(data)

    def line(self, data: bytes = b""):
        self.text(data)
        self.end_line()

    def end_line(self):
        self.out += LINE_END
        self.column = 0

    def bell(self):
        self.out.append(BELL)


class Keys:
    """Standard input as the keyboard: its bytes are the keys."""

    def __init__(self, data: bytes):
        self.data = data
        self.pos = 0

    def _next(self) -> int:
        if self.pos >= len(self.data):
            raise Failure(b"Input past end of file", b"standard input")
        b = self.data[self.pos]
        self.pos += 1
        return b

    def reply_line(self, console: Console) -> bytes:
        typed = bytearray()
        while True:
            b = self._next()
            if b == CR:
                console.end_line()
                return bytes(typed)
            if b in (LF, NUL):
                continue
            if len(typed) >= MAX_REPLY or b == END_OF_FILE_MARK:
                console.bell()
                continue
            typed.append(b)
            console.raw(bytes([b]))

    def key(self) -> int:
        while True:
            b = self._next()
            if b not in (LF, NUL):
                return b


def form_reply(line: bytes) -> bytes | None:
    """The item a reply line gives, or None when the line is ill-formed."""
    i = 0
    while i < len(line) and line[i] in (BLANK, TAB, LF):
        i += 1
    rest = line[i:]
    if rest[:1] == b'"':
        close = rest.find(b'"', 1)
        if close < 0:
            return rest[1:]
        after = rest[close + 1 :]
        return rest[1:close] if after.strip(b" ") == b"" else None
    if COMMA in rest:
        return None
    return rest.rstrip(b" ")


def ask_item(console: Console, keys: Keys, prompt: bytes, question_mark: bool) -> bytes:
    while True:
        console.text(prompt)
        if question_mark:
            console.text(b"? ")
        item = form_reply(keys.reply_line(console))
        if item is not None:
            return item
        console.line(b"Redo from start")


def needs_quotes(value: bytes) -> bool:
    """A value written bare that would not read back as it is."""
    if any(b in value for b in (COMMA, CR, LF)):
        return True
    return value[:1] in (b" ", b"\t", b"\n") or value[-1:] == b" "


def settings_file(values: list[bytes]) -> bytes:
    out = bytearray()
    for value in values:
        out += (b'"' + value + b'"' if needs_quotes(value) else value) + LINE_END
    return bytes(out)


@dataclass
class Prediction:
    console: bytes
    status: int
    # The 17 values as typed, once every question has been answered.
    values: list | None = None
    # The settings file's new bytes; None when nothing is stored.
    settings: bytes | None = None
    message: bytes | None = None
    # How many input bytes the dialogue took (the rest is never read).
    consumed: int = 0
    # What standard error gets: one line for a failure, else nothing.
    error: bytes = b""


def predict(stdin: bytes, settings_writable: bool = True, cwd: bytes = b"/") -> Prediction:
    """`settings_writable` False stands for a settings file that cannot be
    opened for writing (a directory of that name); `cwd` is the directory
    set-up runs in."""
    console, keys = Console(), Keys(stdin)
    state: dict = {}
    try:
        values = _dialogue(console, keys, state)
        if not settings_writable:
            raise Failure(b"Path/File access error", full_name(b"zentra.dat", cwd), errno.EISDIR)
        stored = settings_file(values)
        console.bell()
        console.line(b"Data recorded in zentra.dat")
        console.line(b"Any color assignment errors will result in White on Black")
    except Failure as failure:
        return Prediction(bytes(console.out) + failure_report(failure.message), 1, state.get("values"),
                          None, failure.message, keys.pos, error_line(failure))
    return Prediction(bytes(console.out), 0, values, stored, None, keys.pos)


def _dialogue(console: Console, keys: Keys, state: dict) -> list[bytes]:
    while True:
        # clearConsole shows nothing on a byte stream; the column restarts.
        console.column = 0
        console.line(b"ZENTRA version 2.0")
        console.line()
        console.line(b"Enter the drive letter of your LOGS directory. (i.e., c, d, etc)")
        drive = fit_to_width(ask_item(console, keys, DRIVE_PROMPT, False), 2)[:1] + b":"
        console.bell()
        console.line(b"Enter the complete path to your LOGS directory.")
        console.line(b"The default path is now " + RAQUO + DEFAULT_LOGS_PATH + b" on drive " + drive)
        logs_path = ask_item(console, keys, PATH_PROMPT, False) or DEFAULT_LOGS_PATH
        console.line()
        console.bell()
        console.line(drive + logs_path)
        console.line(b"Is the above line the correct path to your LOGS directory?")
        if keys.key() in (ord("y"), ord("Y")):
            break

    while True:
        console.line()
        for text in OUTPUT_HELP:
            console.line(text)
        console.line()
        console.line(b"Example:" + RAQUO + b" d:\\sbbs\\text\\menu\\logon2.asc")
        console.line(b"Entering nothing will default the output to GRAPH.ASC.")
        output_path = ask_item(console, keys, OUTPUT_PROMPT, False) or DEFAULT_OUTPUT_PATH
        console.line()
        console.bell()
        console.line(output_path)
        console.line(b"Is the above output destination correct?")
        if keys.key() in (ord("y"), ord("Y")):
            break

    console.line()
    console.line(b"Available colors (must be entered as shown)")
    console.line()
    console.line(b"Foreground Colors")
    for names in FOREGROUND_NAMES:
        console.line(name_columns(names, FOREGROUND_WIDTH))
    console.line()
    console.line(b"Background Colors")
    for names in BACKGROUND_NAMES:
        console.line(name_columns(names, BACKGROUND_WIDTH))
    console.line()
    console.bell()

    colours: dict[int, bytes] = {}
    for text, shown, entry in COLOUR_QUESTIONS:
        default = FIXED_DEFAULTS[entry] if shown is None else colours[shown]
        console.text(text if shown is None else text + colours[shown] + b") :")
        colours[entry] = ask_item(console, keys, b"", True) or default

    values = [drive, logs_path, output_path] + [colours[k] for k in range(1, 15)]
    state["values"] = values
    return values
