"""Reference model of an unattended graph run, written apart from the program.

Given a working directory prepared on disk and today's date, `predict` works
out what the program must do: the exact bytes it writes to a standard output
that is not a terminal, its exit status, and the graph file it leaves.  The
model reads the prepared tree itself (settings file, board tree, output
path), so the file-name mapping is exercised exactly as the program meets it.

Everything here works on byte strings: the program's text is code page 437
and must pass through unchanged.
"""

from __future__ import annotations

import atexit
import datetime
import errno
import os
import stat
import tempfile
from dataclasses import dataclass

CR, LF, SUB, NUL, BLANK, TAB, QUOTE, COMMA = 0x0D, 0x0A, 0x1A, 0x00, 0x20, 0x09, 0x22, 0x2C
LINE_END = b"\r\n"

CONSOLE_WIDTH = 80
FILE_WIDTH = 255
ZONE_WIDTH = 14
# zentra.dat: the drive, the LOGS path and the output path, then the seven
# coloured parts' foreground names and their background names.
PATH_ITEMS = 3
GRAPH_PARTS = 7
COLOUR_NAMES = 2 * GRAPH_PARTS
SETTINGS_ITEMS = PATH_ITEMS + COLOUR_NAMES

EMPTY_SLOT, DARK_SHADE, LIGHT_SHADE = 0xCD, 0xB2, 0xB0
SLOT_COUNT = 144

INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1

# Stands in for the failure location, whose value is the program's own choice.
LOCATION_PLACEHOLDER = b"XXXX:XXXX"

SETTINGS_NAME = b"zentra.dat"
# The most bytes collected for one settings item, after its leading blanks.
MAX_ITEM_BYTES = 32767


class Undecided(Exception):
    """The input reaches a point the rules leave to the program; such a case
    says nothing about right or wrong, so the generator replaces it."""


class Failure(Exception):
    """A condition that ends the run with the failure report. `subject` is
    the file as the program handed it to the system, or what ran out;
    `error` the errno whose text the system gives as the reason, if any."""

    def __init__(self, message: bytes, subject: bytes = b"", error: int | None = None,
                 reason: bytes | None = None):
        super().__init__(message.decode("latin-1"))
        self.message = message
        self.subject = subject
        self.error = error
        self.reason = reason


def failure_report(message: bytes) -> bytes:
    return LINE_END + message + b" in module ZENTRA2  at address " + LOCATION_PLACEHOLDER + LINE_END


SHOWN_NAME_BYTES = 200
ELLIPSIS = "\u2026".encode()


def _character_spans(data: bytes):
    """(start, end) of each character of `data`: a well-formed UTF-8
    sequence, or a byte that begins none."""
    at = 0
    while at < len(data):
        length = 1
        for n in (1, 2, 3, 4):
            try:
                data[at:at + n].decode("utf-8")
            except UnicodeDecodeError:
                continue
            length = n
            break
        yield at, at + length
        at += length


def shortened_name(name: bytes) -> tuple[bytes, bytes] | None:
    """A name longer than 200 bytes as its first and last 100, each cut
    moved inward to a whole character; None for a shorter name."""
    if len(name) <= SHOWN_NAME_BYTES:
        return None
    half = SHOWN_NAME_BYTES // 2
    spans = list(_character_spans(name))
    head = max((end for _, end in spans if end <= half), default=0)
    tail = min(start for start, _ in spans if start >= len(name) - half)
    return name[:head], name[tail:]


def _escaped(name: bytes) -> bytes:
    return b"".join(bytes([b]) if 0x20 <= b <= 0x7E else b"\\x%02X" % b for b in name)


def error_line(failure: Failure) -> bytes:
    """Standard error's line: the message, the subject (shortened) with every
    byte outside the printable ASCII range as \\xHH, and the system's text."""
    line = b"zentra: " + failure.message
    if failure.subject:
        parts = shortened_name(failure.subject)
        line += b": " + (_escaped(failure.subject) if parts is None
                         else _escaped(parts[0]) + ELLIPSIS + _escaped(parts[1]))
    if failure.error is not None:
        line += b" (" + os.strerror(failure.error).encode() + b")"
    elif failure.reason is not None:
        line += b" (" + failure.reason + b")"
    # Each system ends it as it ends lines.
    return line + (b"\r\n" if SYSTEM == "windows" else b"\n")


# ---------------------------------------------------------------- reading


class ItemReader:
    """Items of one text file; 0x1A ends the file for good."""

    def __init__(self, data: bytes, name: bytes = b""):
        self.data = data
        self.name = name
        self.pos = 0
        self.at_end = False
        self.items = 0

    def _peek(self):
        if self.at_end:
            return None
        if self.pos >= len(self.data) or self.data[self.pos] == SUB:
            self.at_end = True
            return None
        return self.data[self.pos]

    def _take(self):
        b = self._peek()
        if b is not None:
            self.pos += 1
        return b

    def _skip_blanks(self):
        while self._peek() == BLANK:
            self.pos += 1

    def read_item(self) -> bytes:
        self._skip_blanks()
        first = self._peek()
        if first is None:
            raise Failure(b"Input past end of file", self.name)
        self.items += 1
        collected = bytearray()
        if first == QUOTE:
            collected.append(self._take())
            while True:
                b = self._take()
                if b is None or b == QUOTE:
                    break
                if b != NUL:
                    collected.append(b)
            self._skip_blanks()
            if self._peek() == COMMA:
                self.pos += 1
            else:
                self._skip_line_end()
        else:
            while self._peek() not in (None, CR, LF):
                b = self._take()
                if b == COMMA:
                    break
                if b != NUL:
                    collected.append(b)
            else:
                self._skip_line_end()
        if len(collected) > MAX_ITEM_BYTES:
            raise Failure(b"Out of memory", self.name,
                          reason=b"item %d is longer than %d bytes" % (self.items, MAX_ITEM_BYTES))
        return form_text(bytes(collected))

    def _skip_line_end(self):
        """A CR LF pair is one line end; every other CR and LF is one alone."""
        if self._peek() == CR:
            self.pos += 1
            if self._peek() == LF:
                self.pos += 1
        elif self._peek() == LF:
            self.pos += 1


def call_lines(data: bytes) -> list[bytes]:
    """The calls of a logon list, one a line: the data ends at the first 0x1A,
    NULs are removed, CR LF, a lone CR and a lone LF each end a line, a line
    of blanks and tabs alone is no call, and a call loses its trailing blanks
    but nothing else."""
    data = data.split(bytes([SUB]), 1)[0].replace(b"\x00", b"")
    lines = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")
    return [line.rstrip(b" ") for line in lines if line.strip(b" \t")]


def form_text(collected: bytes) -> bytes:
    i = 0
    while i < len(collected) and collected[i] in (BLANK, TAB, LF):
        i += 1
    rest = collected[i:]
    if rest[:1] == b'"':
        close = rest.find(b'"', 1)
        return rest[1:close] if close >= 0 else rest[1:]
    return rest.rstrip(b" ")


def fit_to_width(text: bytes, width: int) -> bytes:
    return text[:width].ljust(width, b" ")


_HEX_DIGITS = b"0123456789abcdefABCDEF"
_OCT_DIGITS = b"01234567"
_DEC_DIGITS = b"0123456789"


def numeric_value(text: bytes) -> float:
    t = text[:255]
    i = 0
    while i < len(t) and t[i] in (BLANK, TAB, LF):
        i += 1
    t = t[i:]
    if t[:1] == b"&":
        if len(t) >= 2 and t[1] in b"HhOo":
            digits = _HEX_DIGITS if t[1] in b"Hh" else _OCT_DIGITS
            j = 2
            while j < len(t) and t[j] in digits:
                j += 1
            if j > 2:
                value = int(t[2:j], 16 if digits is _HEX_DIGITS else 8)
                if value > 0xFFFF:
                    raise Undecided("hexadecimal or octal value wider than 16 bits")
                if value >= 0x8000:
                    value -= 0x10000
                return float(value)
        raise Undecided("an & not followed by H or O and a digit of that base")
    s = bytes(b for b in t if b not in (BLANK, TAB, CR, LF))
    k = 0
    negative = False
    if k < len(s) and s[k] in b"+-":
        negative = s[k] == ord("-")
        k += 1
    start = k
    while k < len(s) and s[k] in _DEC_DIGITS:
        k += 1
    whole = s[start:k]
    fraction = b""
    if k < len(s) and s[k] == ord("."):
        k += 1
        start = k
        while k < len(s) and s[k] in _DEC_DIGITS:
            k += 1
        fraction = s[start:k]
    if not whole and not fraction:
        return 0.0
    exponent = b"0"
    exponent_sign = b"+"
    if k < len(s) and s[k] in b"EeDd":
        k += 1
        if k < len(s) and s[k] in b"+-":
            exponent_sign = s[k : k + 1]
            k += 1
        start = k
        while k < len(s) and s[k] in _DEC_DIGITS:
            k += 1
        if k > start:
            exponent = s[start:k]
    literal = (whole or b"0") + b"." + (fraction or b"0") + b"e" + exponent_sign + exponent
    value = float(literal.decode("ascii"))
    if value == float("inf"):
        raise Undecided("decimal number beyond the range of a double")
    return -value if negative else value


def round_half_even(value: float) -> int:
    # Python's round() on a float already sends halves to the even neighbour.
    return round(value)


# ---------------------------------------------------------------- printing


class Channel:
    """One output channel with the column bookkeeping of its kind."""

    def __init__(self, console: bool):
        self.console = console
        self.width = CONSOLE_WIDTH if console else FILE_WIDTH
        self.column = 0
        self.out = bytearray()

    def _write(self, data: bytes):
        self.out += data
        for b in data:
            if self.console:
                if b == TAB:
                    self.column = 8 if self.column >= CONSOLE_WIDTH else min(CONSOLE_WIDTH, (self.column // 8 + 1) * 8)
                else:
                    self.column = self.column % CONSOLE_WIDTH + 1
            else:
                if b == CR:
                    self.column = 0
                elif b >= 0x20:
                    self.column += 1

    def _fit(self, length: int):
        if not self.console:
            return
        if length > self.width - self.column and self.column != 0:
            self.end_line()

    def end_line(self):
        self.out += LINE_END
        self.column = 0

    def text(self, data: bytes):
        if not data:
            return
        self._fit(len(data))
        self._write(data)

    def number(self, value: int):
        self.text(printed_number(value))

    def next_zone(self):
        gap = ZONE_WIDTH - self.column % ZONE_WIDTH
        if self.console and gap + ZONE_WIDTH > self.width - self.column and self.column != 0:
            self.end_line()
            return
        self._write(b" " * gap)

    def tab_to(self, n: int):
        target = (n - 1 if n >= 1 else 0) % self.width
        if target >= self.column:
            self._write(b" " * (target - self.column))
        else:
            self.end_line()
            self._write(b" " * target)

    def picture(self, pattern: bytes, value: int):
        out = bytearray()
        i = 0
        done = False
        while i < len(pattern):
            if pattern[i] == ord("#") and not done:
                j = i
                while j < len(pattern) and pattern[j] == ord("#"):
                    j += 1
                out += str(value).encode("ascii").rjust(j - i, b" ")
                done = True
                i = j
            else:
                out.append(pattern[i])
                i += 1
        self._write(bytes(out))


def printed_number(value: int) -> bytes:
    return (b"-" if value < 0 else b" ") + str(abs(value)).encode("ascii") + b" "


# ---------------------------------------------------------------- dates


MONTH_LENGTHS = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31)


def is_leap_year(year: int) -> bool:
    return (year % 4 == 0 and year % 100 != 0) or year % 400 == 0


def two_digits(n: int) -> bytes:
    return b"%02d" % n


@dataclass
class Yesterday:
    month: bytes
    day: bytes
    year: bytes

    @property
    def key(self) -> bytes:
        return self.month + self.day + self.year


def yesterday_of(year: int, month: int, day: int) -> Yesterday:
    lengths = list(MONTH_LENGTHS)
    ty = two_digits(year % 100)
    if day - 1 < 1:
        previous = month - 1
        if previous == 0:
            previous = 12
            year_text = two_digits((year % 100 - 1) % 100)
        else:
            year_text = ty
        if is_leap_year(year):
            lengths[1] = 29
        return Yesterday(two_digits(previous), two_digits(lengths[previous - 1]), year_text)
    return Yesterday(two_digits(month), two_digits(day - 1), ty)


# ---------------------------------------------------------------- slots and totals

FIELDS = {
    "time_on": (39, 5),
    "time_off": (45, 5),
    "minutes": (51, 3),
    "read": (54, 3),
    "posted": (57, 3),
    "uploads": (66, 3),
    "downloads": (69, 3),
}


def cut_field(item: bytes, name: str) -> bytes:
    first, length = FIELDS[name]
    return item[first - 1 : first - 1 + length]


def slot_number(time_text: bytes) -> int:
    if len(time_text) < 2:
        hour_text = minute_text = time_text
    else:
        hour_text, minute_text = time_text[:2], time_text[-2:]
    hour = round_half_even(numeric_value(hour_text))
    minute = round_half_even(numeric_value(minute_text))
    return 6 * hour + minute // 10 + 1


def fill_slots(items: list[bytes]) -> bytes:
    chart = bytearray([EMPTY_SLOT]) * SLOT_COUNT
    for number, item in enumerate(items, start=1):
        start = min(max(slot_number(cut_field(item, "time_on")), 1), SLOT_COUNT)
        end = min(max(slot_number(cut_field(item, "time_off")), 1), SLOT_COUNT)
        if end < start:
            # The call ran past midnight: only its part on the graph's day shows.
            end = SLOT_COUNT
        mark = DARK_SHADE if number % 2 == 1 else LIGHT_SHADE
        for cell in range(start, end + 1):
            chart[cell - 1] = mark
    return bytes(chart)


@dataclass
class Totals:
    calls: int
    average_minutes: int
    read: int
    posted: int
    uploads: int
    downloads: int
    minutes: int = 0


TOTAL_NAMES = {"minutes": b"minutes", "read": b"messages read", "posted": b"messages posted",
               "uploads": b"uploads", "downloads": b"downloads"}


def compute_totals(items: list[bytes]) -> Totals:
    sums = {"minutes": 0, "read": 0, "posted": 0, "uploads": 0, "downloads": 0}
    for item in items:
        for name in sums:
            value = round_half_even(numeric_value(cut_field(item, name)) + sums[name])
            if not INT32_MIN <= value <= INT32_MAX:
                raise Failure(b"Overflow", b"the total of " + TOTAL_NAMES[name])
            sums[name] = value
    count = len(items)
    average = sums["minutes"] // count if count else 0
    return Totals(count, average, sums["read"], sums["posted"], sums["uploads"], sums["downloads"], sums["minutes"])


# ---------------------------------------------------------------- colours

FOREGROUND = {
    b"black": b"\x01h\x01k",
    b"blue": b"\x01n\x01b",
    b"green": b"\x01n\x01g",
    b"cyan": b"\x01n\x01c",
    b"red": b"\x01n\x01r",
    b"magenta": b"\x01n\x01m",
    b"brown": b"\x01n\x01y",
    b"white": b"\x01n\x01w",
    b"grey": b"\x01n\x01k",
    b"light blue": b"\x01h\x01b",
    b"light green": b"\x01h\x01g",
    b"light cyan": b"\x01h\x01c",
    b"light red": b"\x01h\x01r",
    b"light magenta": b"\x01h\x01m",
    b"yellow": b"\x01h\x01y",
}
BACKGROUND = {
    b"black": b"\x010",
    b"blue": b"\x014",
    b"green": b"\x012",
    b"cyan": b"\x016",
    b"red": b"\x011",
    b"magenta": b"\x015",
    b"brown": b"\x013",
    b"white": b"\x017",
}


def element_colours(names: list[bytes]) -> list[bytes]:
    base = FOREGROUND[b"grey"] + BACKGROUND[b"black"]
    return [base] + [FOREGROUND.get(names[k], b"\x01n") + BACKGROUND.get(names[k + GRAPH_PARTS], b"\x010")
                     for k in range(GRAPH_PARTS)]


# ---------------------------------------------------------------- graph layout

STATS_LABELS = (
    b"Total Calls              :",
    b"Average Minutes Online   :",
    b"Messages Read            :",
    b"Messages Posted          :",
    b"Total Uploads            :",
    b"Total Downloads          :",
)


def graph_lines(colours: list[bytes], date: Yesterday, chart: bytes, totals: Totals) -> list[list[tuple]]:
    """The 20 graph lines as the printing operations that make them."""
    e = colours
    hours = [("pic", 12 if k == 0 else k) for k in range(12)]

    def groups(first: int, rest: int):
        return [("text", bytes([first]) + bytes([rest]) * 5) for _ in range(12)]

    def cells(first: int):
        return [("text", chart[i : i + 1]) for i in range(first, first + 72)]

    values = (totals.calls, totals.average_minutes, totals.read, totals.posted, totals.uploads, totals.downloads)
    lines = [
        [("text", b"\x01l")],
        [("text", e[2]), ("text", b"ZENTRA v.2.0")],
        [
            ("text", e[1]), ("text", b"System Usage for yesterday, "), ("text", e[2]),
            ("text", date.month), ("text", b"/"), ("text", date.day), ("text", b"/"), ("text", date.year),
            ("text", b"  "), ("text", e[5]), ("text", bytes([LIGHT_SHADE])), ("text", e[1]), ("text", b" or "),
            ("text", e[5]), ("text", bytes([DARK_SHADE])), ("text", e[1]), ("text", b" = 10 minute intervals"),
        ],
        [("tab", 36), ("text", b""), ("text", e[3] + b"a.m.")],
        [("text", e[3])] + hours,
        [("text", e[4])] + groups(0xC5, 0xC2),
        [("text", e[5])] + cells(0),
        [("text", e[4])] + groups(0xC5, 0xC5),
        [("text", e[5])] + cells(72),
        [("text", e[4])] + groups(0xC5, 0xC1),
        [("text", e[3])] + hours + [("text", e[0])],
        [("tab", 36), ("text", b""), ("text", e[3] + b"p.m.")],
        [("text", e[0])],
    ]
    for label, value in zip(STATS_LABELS, values):
        lines.append([("text", e[6]), ("text", label), ("text", e[7]), ("number", value)])
    lines.append([("text", b"")])
    return lines


def play(channel: Channel, operations: list[tuple]):
    for op, arg in operations:
        if op == "text":
            channel.text(arg)
        elif op == "number":
            channel.number(arg)
        elif op == "tab":
            channel.tab_to(arg)
        elif op == "pic":
            channel.picture(b"##:00 ", arg)
    channel.end_line()


def render_graph(colours, date, chart, totals) -> tuple[bytes, bytes]:
    """Console copy and file bytes of a graph written in full."""
    console, graph = Channel(True), Channel(False)
    for line in graph_lines(colours, date, chart, totals):
        play(console, line)
        play(graph, line)
    return bytes(console.out), bytes(graph.out)


# ---------------------------------------------------------------- the week

MINUTES_PER_DAY = 1440
HALF_HOURS = 48
WEEK_DAYS = 7
# The byte of a half hour by its level: none on line, then 1 to 4.
WEEK_CELLS = (0xFA, 0xB0, 0xB1, 0xB2, 0xDB)
WEEKDAYS = (b"Mon", b"Tue", b"Wed", b"Thu", b"Fri", b"Sat", b"Sun")


def cell_level(minutes: int) -> int:
    return (4 * minutes + 29) // 30


def clip_minute(time_text: bytes) -> int:
    if len(time_text) < 2:
        hour_text = minute_text = time_text
    else:
        hour_text, minute_text = time_text[:2], time_text[-2:]
    minute = 60 * round_half_even(numeric_value(hour_text)) + round_half_even(numeric_value(minute_text))
    return min(max(minute, 0), MINUTES_PER_DAY - 1)


def minutes_on_line(items: list[bytes]) -> tuple[set, set]:
    """The minutes of the list's day with a caller on line, and those of the
    next day, from calls that passed midnight as the day chart sees it."""
    own, carried = set(), set()
    for item in items:
        on_text, off_text = cut_field(item, "time_on"), cut_field(item, "time_off")
        on, off = clip_minute(on_text), clip_minute(off_text)
        start = min(max(slot_number(on_text), 1), SLOT_COUNT)
        end = min(max(slot_number(off_text), 1), SLOT_COUNT)
        if end < start:
            own.update(range(on, MINUTES_PER_DAY))
            carried.update(range(0, off))
        elif off > on:
            own.update(range(on, off))
        else:
            own.add(on)
    return own, carried


@dataclass
class WeekDay:
    date: datetime.date
    minutes: set
    carried: set
    totals: Totals | None  # None: the day has no list


def date_texts(date: datetime.date) -> tuple[bytes, bytes, bytes]:
    return two_digits(date.month), two_digits(date.day), two_digits(date.year % 100)


def week_lines(colours: list[bytes], days: list[WeekDay]) -> list[bytes]:
    e = colours
    labels = b""
    for hour in range(0, 24, 2):
        labels += (b"%d" % (hour % 12 or 12) + (b"a" if hour < 12 else b"p")).ljust(4)
    margin = b" " * 10
    first, last = date_texts(days[0].date), date_texts(days[-1].date)
    lines = [
        b"\x01l",
        e[2] + b"ZENTRA v.2.0",
        e[1] + b"System Usage for the week " + e[2] + b"/".join(first) + b" to " + b"/".join(last),
        e[1] + b"Minutes on line per half hour: \xFA 0  \xB0 1-7  \xB1 8-15  \xB2 16-22  \xDB 23-30",
        e[3] + margin + labels + b"  Calls   Avg ",
        e[4] + margin + b"\xC5\xC2\xC2\xC2" * 12,
    ]
    for index, day in enumerate(days):
        on_line = set(day.minutes)
        if index > 0:
            on_line |= days[index - 1].carried
        cells = bytes(WEEK_CELLS[cell_level(len(on_line & set(range(30 * h, 30 * h + 30))))]
                      for h in range(HALF_HOURS))
        month, dd, _ = date_texts(day.date)
        line = e[2] + WEEKDAYS[day.date.weekday()] + b" " + month + b"/" + dd + b" " + e[5] + cells + e[7] + b" "
        if day.totals is None:
            line += b" no list"
        else:
            line += printed_number(day.totals.calls).rjust(7) + printed_number(day.totals.average_minutes).rjust(6)
        lines.append(line)
    lines += [e[4] + margin + b"\xC5\xC1\xC1\xC1" * 12, e[3] + margin + labels, e[0]]
    listed = [d.totals for d in days if d.totals is not None]
    calls = sum(t.calls for t in listed)
    minutes = sum(t.minutes for t in listed)
    values = (calls, minutes // calls if calls else 0, sum(t.read for t in listed), sum(t.posted for t in listed),
              sum(t.uploads for t in listed), sum(t.downloads for t in listed))
    for label, value in zip(STATS_LABELS, values):
        lines.append(e[6] + label + e[7] + printed_number(value))
    return lines


# ---------------------------------------------------------------- file names


def _is_ascii_letter(b: int) -> bool:
    return 0x41 <= b <= 0x5A or 0x61 <= b <= 0x7A


# The system the program is built for: "posix", a single file tree with no
# drives, or "windows", run under wine with the drives it has there: c:,
# whose only folder that matters is tmp, the scratch boards' /tmp, linked
# in by scripts/windows-check.sh; z:, the whole tree, which a run starts on;
# and no other.
SYSTEM = "posix"


def _names_a_drive(text: bytes) -> bool:
    return len(text) >= 2 and _is_ascii_letter(text[0]) and text[1] == ord(":")


def _windows_name(name: bytes) -> bytes:
    if not _names_a_drive(name):
        return name.replace(b"\\", b"/")
    drive, rest = name[:1].lower(), name[2:].replace(b"\\", b"/")
    # A drive's own current folder is its root for a run that starts on z:.
    if not rest.startswith(b"/"):
        rest = b"/" + rest
    if drive == b"z":
        return rest
    if drive == b"c" and rest[:4].lower() == b"/tmp" and rest[4:5] in (b"", b"/"):
        return b"/tmp" + rest[4:]
    if drive == b"c":
        return _empty_drive_root() + rest
    return b"/no-such-wine-drive-" + drive + rest


_drive_root = []


def _empty_drive_root() -> bytes:
    """A folder that stands for c:'s root, which holds none of the names a
    case uses but tmp."""
    if not _drive_root:
        _drive_root.append(os.fsencode(tempfile.mkdtemp(prefix="zentra-wine-c-")))
        atexit.register(os.rmdir, _drive_root[0])
    return _drive_root[0]


def map_name(name: bytes) -> bytes:
    if SYSTEM == "windows":
        return _windows_name(name)
    if _names_a_drive(name):
        name = name[2:]
    return name.replace(b"\\", b"/")


def path_on_drive(drive: bytes, path: bytes) -> bytes:
    """The drive field in front of the LOGS path where the system has
    drives: only a letter and a colon, and not before a path with its own."""
    if SYSTEM == "windows" and len(drive) == 2 and _names_a_drive(drive) and not _names_a_drive(path):
        return drive + path
    return path


def _case_blind_lookup(directory: bytes, component: bytes) -> bytes:
    """The entry a component names: as written, or its one case-blind match."""
    candidate = os.path.join(directory, component)
    if component in (b".", b"..") or os.path.lexists(candidate):
        return candidate
    try:
        entries = os.listdir(directory)
    except OSError:
        return candidate
    matches = [entry for entry in entries if entry.lower() == component.lower()]
    return os.path.join(directory, matches[0]) if len(matches) == 1 else candidate


def full_name(name: bytes, cwd: bytes) -> bytes:
    """A file as the line on standard error names it: a relative name joined
    to the working directory as the system gives it (its own path, whatever
    links led there), and nothing in the name resolved or dropped."""
    if SYSTEM == "windows" or name.startswith(b"/"):
        return name
    return os.path.join(os.path.realpath(cwd), name)


def tried_name(name: bytes, cwd: bytes) -> bytes:
    """The name as the program hands it to the system, in full: mapped,
    each part that does not exist as written taken as its one case-blind
    match, every separator kept."""
    return full_name(host_name(name, cwd), cwd)


def host_name(name: bytes, cwd: bytes) -> bytes:
    """The same as this system spells it, a relative name still relative."""
    parts = map_name(name).split(b"/")
    directory = b"/" if parts[0] == b"" else cwd
    for index, part in enumerate(parts):
        if part not in (b"", b".", b".."):
            parts[index] = os.path.basename(_case_blind_lookup(directory, part))
        directory = os.path.join(directory, parts[index])
    return b"/".join(parts)


def resolve(name: bytes, cwd: bytes) -> bytes:
    """Walks the mapped name component by component; raises the open failure
    for a directory part that is missing or is not a directory."""
    mapped = map_name(name)
    if not mapped:
        raise Failure(b"Bad file name or number", b"the name is empty")
    current = b"/" if mapped.startswith(b"/") else cwd
    components = [c for c in mapped.split(b"/") if c]
    for index, component in enumerate(components):
        current = _case_blind_lookup(current, component)
        if index < len(components) - 1 and not os.path.isdir(current):
            missing = not os.path.lexists(current)
            raise Failure(b"Path not found", tried_name(name, cwd),
                          errno.ENOENT if missing else errno.ENOTDIR)
    return current


def open_for_reading(name: bytes, cwd: bytes) -> bytes:
    """The bytes of the file `name` names."""
    path = resolve(name, cwd)
    tried = tried_name(name, cwd)
    if not os.path.lexists(path):
        raise Failure(b"File not found", tried, errno.ENOENT)
    if os.path.isdir(path):
        raise Failure(b"Path/File access error", tried, errno.EISDIR)
    with open(path, "rb") as handle:
        return handle.read()


def open_for_writing(name: bytes, cwd: bytes) -> tuple[bytes, bytes]:
    """The path the graph goes to, and the name the program tries for it."""
    path = resolve(name, cwd)
    tried = tried_name(name, cwd)
    if len(os.path.basename(path)) > 255:
        raise Failure(b"Bad file name", tried, errno.ENAMETOOLONG)
    if os.path.isdir(path):
        raise Failure(b"Path/File access error", tried, errno.EISDIR)
    # A name that would be created, or a dangling link, needs the directory
    # the new file goes in.
    if not os.path.exists(path) and not os.path.isdir(os.path.dirname(os.path.realpath(path))):
        raise Failure(b"Path not found", tried, errno.ENOENT)
    return path, tried


def open_for_writing_given(name: bytes, cwd: bytes) -> tuple[bytes, bytes]:
    """The same for a name given on the command line: a path of this system
    as it stands, relative to the working directory, with no mapping and
    no case-blind match."""
    path = os.path.join(cwd, name)
    if os.path.isdir(os.path.dirname(path)):
        # Spelt as the directory walk spells what is there.
        path = os.path.join(os.path.realpath(os.path.dirname(path)), os.path.basename(path))
    tried = full_name(name, cwd)
    if len(os.path.basename(path)) > 255:
        raise Failure(b"Bad file name", tried, errno.ENAMETOOLONG)
    if os.path.isdir(path):
        raise Failure(b"Path/File access error", tried, errno.EISDIR)
    if not os.path.exists(path):
        parent = os.path.dirname(os.path.realpath(path))
        if not os.path.isdir(parent):
            raise Failure(b"Path not found", tried, errno.ENOTDIR if os.path.exists(parent) else errno.ENOENT)
    return path, tried


def same_file(a: bytes, b: bytes) -> bool:
    """Two paths of this system name one file: the same file where both
    exist, else the same name in the same directory."""
    def info(path):
        try:
            return os.stat(path)
        except OSError:
            return None

    first, second = info(a), info(b)
    if first and second:
        return (first.st_dev, first.st_ino) == (second.st_dev, second.st_ino)
    if first or second:
        return False

    def place(path):
        parent = os.path.dirname(path) or b"."
        return os.path.join(os.path.realpath(parent), os.path.basename(path)) if os.path.isdir(parent) else None

    return place(a) is not None and place(a) == place(b)


def board_file(name: bytes, cwd: bytes) -> bytes | None:
    """Where a board's name leads, or None when it leads nowhere."""
    try:
        return resolve(name, cwd)
    except Failure:
        return None


def refuses_writes(path: bytes) -> bool:
    try:
        info = os.stat(path)
    except OSError:
        return False
    return stat.S_ISCHR(info.st_mode) and os.path.realpath(path) == b"/dev/full"


# ---------------------------------------------------------------- the run


@dataclass
class Prediction:
    console: bytes
    status: int
    # Where the graph goes once the output is opened; None when the run ends
    # before that, so an older file there must be left exactly as it was.
    graph_path: bytes | None = None
    # The graph file's bytes after the run; None when not checkable (a device).
    graph: bytes | None = None
    message: bytes | None = None
    # What standard error gets: one line for a failure, else nothing.
    error: bytes = b""
    # The week file, as the graph file above.
    week_path: bytes | None = None
    week: bytes | None = None
    # Bad use of the command line: nothing runs, and the one line on
    # standard error is the program's own wording.
    bad_use: bool = False


class BadUse(Exception):
    pass


NIGHT_OPTIONS = ("--week", "--day", "--graph")


def read_arguments(arguments: list[str]) -> tuple[dict, list[str]]:
    """The nightly options and the other arguments; BadUse when the options
    are badly given."""
    options, rest = {}, []
    i = 0
    while i < len(arguments):
        argument = arguments[i]
        name = next((o for o in NIGHT_OPTIONS if argument == o or argument.startswith(o + "=")), None)
        if name is None:
            rest.append(argument)
            i += 1
            continue
        if argument == name:
            if i + 1 >= len(arguments):
                raise BadUse(name + " without a value")
            value = arguments[i + 1]
            i += 2
        else:
            value = argument[len(name) + 1 :]
            i += 1
        if name in options:
            raise BadUse(name + " twice")
        if not value:
            raise BadUse(name + " empty")
        if name == "--day":
            value = drawn_date(value)
        options[name] = value
    return options, rest


def drawn_date(text: str) -> datetime.date:
    if len(text) != 10 or text[4] != "-" or text[7] != "-" or not all(
            text[k] in "0123456789" for k in (0, 1, 2, 3, 5, 6, 8, 9)):
        raise BadUse("not YYYY-MM-DD: " + text)
    year, month, day = int(text[:4]), int(text[5:7]), int(text[8:])
    if not 1980 <= year <= 2079:
        raise BadUse("year out of range: " + text)
    try:
        return datetime.date(year, month, day)
    except ValueError:
        raise BadUse("no such day: " + text) from None


def graph_mode(arguments: list[str]) -> bool:
    text = " ".join(arguments).lstrip(" ")
    for stop in ("\r", "\0"):
        text = text.split(stop, 1)[0]
    return "/" in text


def predict(cwd: bytes, today: tuple[int, int, int], arguments: list[str] = ["/"]) -> Prediction:
    """A run in graph mode: `arguments` must select it or be bad use."""
    try:
        options, rest = read_arguments(arguments)
        if not graph_mode(rest):
            raise BadUse("the nightly options without a slash")
    except BadUse:
        return Prediction(b"", 2, bad_use=True)
    if "--day" in options:
        after = options["--day"] + datetime.timedelta(days=1)
        today = (after.year, after.month, after.day)
    year, month, day = today
    console = Channel(True)
    state = {"graph_path": None, "week_path": None}
    try:
        graph_bytes, week_bytes = _run(console, cwd, year, month, day, state, options)
    except Failure as failure:
        # A week that fails to be written leaves the graph written.
        return Prediction(bytes(console.out) + failure_report(failure.message), 1, state["graph_path"],
                          state.get("graph_written"), failure.message, error_line(failure), state["week_path"],
                          None)
    return Prediction(bytes(console.out), 0, state["graph_path"], graph_bytes, week_path=state["week_path"],
                      week=week_bytes)


def _run(console: Channel, cwd: bytes, year: int, month: int, day: int, state: dict, options: dict):
    reader = ItemReader(open_for_reading(SETTINGS_NAME, cwd), tried_name(SETTINGS_NAME, cwd))
    values = [reader.read_item() for _ in range(SETTINGS_ITEMS)]
    logs_path, output_path, colour_names = path_on_drive(values[0], values[1]), values[2], values[PATH_ITEMS:]
    console.text(b"Data retrieved from zentra.dat")
    console.end_line()

    tm, td, ty = two_digits(month), two_digits(day), two_digits(year % 100)
    console.text(tm + td + ty)
    console.end_line()
    for label, value in ((b"Day:", td), (b"Month:", tm), (b"Year:", ty)):
        console.text(label)
        console.next_zone()
        console.text(value)
        console.end_line()
    date = yesterday_of(year, month, day)

    list_name = logs_path + b"\\" + date.key + b".lol"
    items = call_lines(open_for_reading(list_name, cwd))
    for item in items:
        console.end_line()
        console.text(item)
        console.end_line()
    console.end_line()
    console.text(b"total logons:")
    console.number(len(items))
    console.end_line()

    colours = element_colours(colour_names)
    chart = fill_slots(items)
    totals = compute_totals(items)

    # The six days before, oldest first, each list read once and not shown.
    drawn = datetime.date(year, month, day) - datetime.timedelta(days=1)
    week = None
    list_names = [list_name]
    if "--week" in options:
        week = []
        for back in range(WEEK_DAYS - 1, 0, -1):
            earlier_date = drawn - datetime.timedelta(days=back)
            name = logs_path + b"\\" + b"".join(date_texts(earlier_date)) + b".lol"
            list_names.append(name)
            try:
                earlier = call_lines(open_for_reading(name, cwd))
            except Failure as failure:
                if failure.message != b"File not found":
                    raise
                week.append(WeekDay(earlier_date, set(), set(), None))
                continue
            own, carried = minutes_on_line(earlier)
            week.append(WeekDay(earlier_date, own, carried, compute_totals(earlier)))
        own, carried = minutes_on_line(items)
        week.append(WeekDay(drawn, own, carried, totals))

    # Both files are opened before the graph's first line. Neither may be a
    # file the night reads, which an existing file is refused as once open.
    read = [SETTINGS_NAME] + list_names

    def refuse_read(path: bytes, tried: bytes):
        if not os.path.exists(path):
            return
        for name in read:
            found = board_file(name, cwd)
            if found is not None and same_file(path, found):
                raise Failure(b"Path/File access error", tried,
                              reason=b"it is " + host_name(name, cwd) + b", which the run reads")

    if "--graph" in options:
        path, tried = open_for_writing_given(os.fsencode(options["--graph"]), cwd)
    else:
        path, tried = open_for_writing(output_path, cwd)
    refuse_read(path, tried)
    state["graph_path"] = path
    week_path = None
    if week is not None:
        given = os.fsencode(options["--week"])
        if same_file(os.path.join(cwd, given), path):
            raise Failure(b"Path/File access error", full_name(given, cwd), reason=b"the graph goes there")
        week_path, week_tried = open_for_writing_given(given, cwd)
        refuse_read(week_path, week_tried)
        state["week_path"] = week_path

    console_copy, graph_bytes = render_graph(colours, date, chart, totals)
    if refuses_writes(path):
        # The disk refuses the first line: its console copy is all that shows.
        first_line = console_copy[: console_copy.index(LINE_END) + 2]
        console.out += first_line
        raise Failure(b"Disk full", tried, errno.ENOSPC)
    console.out += console_copy
    if week is None:
        return graph_bytes, None
    # The graph is in its place; then the week, each line one text.
    week_bytes = b"".join(line + LINE_END for line in week_lines(colours, week))
    if refuses_writes(week_path):
        console.out += week_bytes[: week_bytes.index(LINE_END) + 2]
        state["graph_written"] = graph_bytes
        raise Failure(b"Disk full", week_tried, errno.ENOSPC)
    console.out += week_bytes
    return graph_bytes, week_bytes
