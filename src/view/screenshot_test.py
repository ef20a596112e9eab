#!/usr/bin/env python3
"""Renders a graph file to HTML with zentra-view, photographs the page in
headless Chromium and checks the colours of known cells, so the page is
known to look in a real browser as the board shows it to a caller. The
rows of the chart must meet without a black line between them, as on the
board's screen; that is checked also at a fractional device scale and with
the page's second font, where a line height fitted to one font's rounded
metrics shows gaps.

Usage: screenshot_test.py ZENTRA_VIEW GRAPH_FILE [SCREENSHOT_COPY]

Exits 77 (skipped) when no chromium is found, except under CI, where a
missing browser is a failure. ZENTRA_CHROMIUM names another browser binary.
"""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import zlib

# What a run may leave behind is bounded as in every test of the programs.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "tests", "check"))
import bounded_run  # noqa: E402

SKIPPED = 77
# A cross build's viewer starts through these words (see cmake/test_launch.cmake).
RUNNER = shlex.split(os.environ.get("ZENTRA_RUNNER", ""))

BLACK = (0x00, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xAA)
CYAN = (0x00, 0xAA, 0xAA)
LIGHT_GREEN = (0x55, 0xFF, 0x55)
LIGHT_RED = (0xFF, 0x55, 0x55)
YELLOW = (0xFF, 0xFF, 0x55)
GRAPH_COLUMNS = 72
SECOND_FONT = "Liberation Mono"  # the page's choice when DejaVu Sans Mono is missing


def decode_png(data):
    """Pixels of an 8-bit RGB or RGBA, non-interlaced PNG, as rows of
    (r, g, b) tuples."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, b"", None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width = int.from_bytes(header[0:4], "big")
    height = int.from_bytes(header[4:8], "big")
    depth, colour_type, interlace = header[8], header[9], header[12]
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError(f"unsupported PNG: depth {depth}, type {colour_type}")
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = unfilter(raw[start], bytearray(raw[start + 1:start + 1 + stride]),
                       previous, channels)
        rows.append([tuple(row[x:x + 3]) for x in range(0, stride, channels)])
        previous = row
    return rows


def unfilter(kind, row, above, bpp):
    if kind == 0:
        return row
    for i in range(len(row)):
        left = row[i - bpp] if i >= bpp else 0
        up = above[i]
        if kind == 1:
            row[i] = (row[i] + left) & 0xFF
        elif kind == 2:
            row[i] = (row[i] + up) & 0xFF
        elif kind == 3:
            row[i] = (row[i] + ((left + up) >> 1)) & 0xFF
        elif kind == 4:
            corner = above[i - bpp] if i >= bpp else 0
            row[i] = (row[i] + paeth(left, up, corner)) & 0xFF
        else:
            raise ValueError(f"bad PNG filter {kind}")
    return row


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def find_chromium():
    named = os.environ.get("ZENTRA_CHROMIUM")
    if named:
        return named
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


def screenshot(chromium, page, png, scratch, scale=1):
    command = [
        chromium, "--headless", "--disable-gpu", "--no-first-run",
        "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--disable-quic", "--hide-scrollbars",
        f"--user-data-dir={os.path.join(scratch, 'profile')}",
        f"--screenshot={png}", "--window-size=800,440",
        f"--force-device-scale-factor={scale}",
    ]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.append("--no-sandbox")  # Chromium refuses to start as root otherwise
    command.append("file://" + page)
    subprocess.run(command, check=True, timeout=90,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def shade_of(pixel, colour):
    """How much of `colour` the pixel holds (0 to 1) if it is `colour`
    blended with black, as anti-aliased text is; None if it is another
    colour."""
    norm = sum(c * c for c in colour)
    t = sum(p * c for p, c in zip(pixel, colour)) / norm
    if max(abs(p - t * c) for p, c in zip(pixel, colour)) > 40:
        return None
    return t


class Grid:
    """Where the text cells of the page lie, measured from the picture: the
    middle border line (72 crosses in blue) gives the left edge and the
    cell width, the horizontal strokes of the three border lines give the
    line pitch."""

    def __init__(self, pixels):
        self.pixels = pixels
        strokes = [y for y, row in enumerate(pixels) if self._blue_run(row) > 200]
        bands = self._bands(strokes)
        if len(bands) != 3:
            raise AssertionError(f"expected three blue border lines, found {len(bands)}")
        top_stroke, middle_stroke, bottom_stroke = bands
        self.pitch = (bottom_stroke - top_stroke) / 4
        left, right = self._blue_extent(pixels[round(middle_stroke)])
        self.left = left
        self.cell_width = (right + 1 - left) / GRAPH_COLUMNS
        # Display line 7 holds the middle border; its stroke is half a line down.
        self.top = middle_stroke - 7 * self.pitch - self.pitch / 2

    @staticmethod
    def _is_blue(pixel):
        return shade_of(pixel, BLUE) is not None and shade_of(pixel, BLUE) > 0.5

    def _blue_run(self, row):
        return sum(1 for pixel in row if self._is_blue(pixel))

    def _blue_extent(self, row):
        xs = [x for x, pixel in enumerate(row) if self._is_blue(pixel)]
        return xs[0], xs[-1]

    @staticmethod
    def _bands(ys):
        bands, current = [], []
        for y in ys:
            if current and y != current[-1] + 1:
                bands.append(sum(current) / len(current))
                current = []
            current.append(y)
        if current:
            bands.append(sum(current) / len(current))
        return bands

    def cell(self, line, column, columns=1):
        """The pixels of cells `column` to `column + columns - 1` of display
        line `line` (both from 0), less a one-pixel rim."""
        x0 = round(self.left + column * self.cell_width) + 1
        x1 = round(self.left + (column + columns) * self.cell_width) - 1
        y0 = round(self.top + line * self.pitch) + 1
        y1 = round(self.top + (line + 1) * self.pitch) - 1
        return [self.pixels[y][x] for y in range(y0, y1) for x in range(x0, x1)]


def coverage(pixels, colour):
    """The share of the pixels lit in `colour`, or None if any pixel shows
    some other colour."""
    lit = 0
    for pixel in pixels:
        t = shade_of(pixel, colour)
        if t is None:
            return None
        lit += t > 0.5
    return lit / len(pixels)


def check_cells(grid, failures):
    # (what, display line, first column, columns, colour, least and most coverage)
    cases = [
        ("dark-shade usage cell 08:00", 6, 48, 1, LIGHT_GREEN, 0.7, 1.0),
        ("light-shade usage cell 13:40", 8, 10, 1, LIGHT_GREEN, 0.05, 0.35),
        ("empty usage cell", 6, 20, 1, LIGHT_GREEN, 0.05, 0.4),
        ("border cross", 5, 0, 1, BLUE, 0.05, 0.5),
        ("border down-tee", 5, 1, 1, BLUE, 0.05, 0.5),
        ("label ZENTRA", 1, 0, 6, YELLOW, 0.08, 0.6),
        ("label Total Calls", 13, 0, 11, CYAN, 0.08, 0.6),
        ("value of Total Calls", 13, 27, 1, LIGHT_RED, 0.05, 0.6),
        ("blank page", 17, 50, 10, BLACK, 0.0, 0.0),  # share of pixels not black,
    ]
    shares = {}
    for what, line, column, columns, colour, least, most in cases:
        pixels = grid.cell(line, column, columns)
        if colour == BLACK:
            share = sum(p != BLACK for p in pixels) / len(pixels)
        else:
            share = coverage(pixels, colour)
        shares[what] = share
        ok = share is not None and least <= share <= most
        print(f"{'ok' if ok else 'FAILED'}: {what}: coverage {share}")
        if not ok:
            failures.append(what)
    dark, light = shares["dark-shade usage cell 08:00"], shares["light-shade usage cell 13:40"]
    if dark is None or light is None or not dark > light:
        failures.append("the dark shade is not darker than the light one")


def check_rows_touch(grid, failures, shot):
    """Each pixel row from the middle of one chart row to the middle of the
    next must show something across the dark-shade cells of the a.m. row:
    the border's vertical strokes run into the shade above and below. A
    row of black pixels there is a gap between the text lines."""
    columns = range(round(grid.left + 48 * grid.cell_width),
                    round(grid.left + 51 * grid.cell_width))
    for upper in (5, 6):  # the border above the a.m. row, and that row
        first = round(grid.top + (upper + 0.5) * grid.pitch)
        last = round(grid.top + (upper + 1.5) * grid.pitch)
        black = [y for y in range(first, last)
                 if all(grid.pixels[y][x] == BLACK for x in columns)]
        what = f"{shot}: display lines {upper} and {upper + 1} meet"
        print(f"{'ok' if not black else 'FAILED'}: {what}" +
              (f" (black pixel rows {black})" if black else ""))
        if black:
            failures.append(what)


def photograph(chromium, html, scratch, name, scale=1, copy=None):
    page = os.path.join(scratch, name + ".html")
    with open(page, "wb") as out:
        out.write(html)
    png = os.path.join(scratch, name + ".png")
    screenshot(chromium, page, png, scratch, scale)
    if copy:
        shutil.copyfile(png, copy)
    with open(png, "rb") as f:
        return Grid(decode_png(f.read()))


def has_font(family):
    listed = subprocess.run(["fc-list", family], capture_output=True, timeout=30)
    return listed.returncode == 0 and listed.stdout.strip() != b""


def main():
    bounded_run.cap_files()
    viewer, graph = sys.argv[1], os.path.abspath(sys.argv[2])
    copy = sys.argv[3] if len(sys.argv) > 3 else None
    chromium = find_chromium()
    if chromium is None:
        print("no chromium found (install Debian's chromium, or set ZENTRA_CHROMIUM)")
        return 1 if os.environ.get("CI") else SKIPPED
    if not has_font(SECOND_FONT):
        print(f"the font {SECOND_FONT} is missing (Debian's fonts-liberation2)")
        return 1
    html = bounded_run.run([*RUNNER, viewer, "--html", graph], stdout=subprocess.PIPE,
                           check=True, timeout=30).stdout
    # As a browser without the first font shows the page.
    second_font = html.replace(b"</style>", f'pre{{font-family:"{SECOND_FONT}"}}\n</style>'.encode())
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        grid = photograph(chromium, html, scratch, "graph", copy=copy)
        print(f"cells of {grid.cell_width:.2f} x {grid.pitch:.2f} pixels from ({grid.left}, {grid.top:.1f})")
        check_cells(grid, failures)
        check_rows_touch(grid, failures, "scale 1")
        check_rows_touch(photograph(chromium, html, scratch, "scaled", scale=1.75),
                         failures, "scale 1.75")
        check_rows_touch(photograph(chromium, second_font, scratch, "second", scale=1.25),
                         failures, f"{SECOND_FONT} at scale 1.25")
    print("screenshot checks:", "failed: " + ", ".join(failures) if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    sys.exit(main())
