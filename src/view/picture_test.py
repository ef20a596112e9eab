#!/usr/bin/env python3
"""Checks the viewer's PNG pictures against what they must show:
- pixel for pixel what the ansilove command draws of the viewer's own ANSI
  art with the same options, at scale 1 and 2;
- every cell of a picture in every colour in the VGA palette colours its
  attribute codes ask for;
- in the graph, every cell centre in the colours that a Chromium
  screenshot of the HTML view shows there.

Usage: picture_test.py ZENTRA_VIEW TESTDATA_DIR GRAPH_FILE  (the known day's graph)

Exits 77 (skipped) when ansilove, the PNG reader (Debian's python3-pil) or
chromium is missing, except under CI, where that is a failure.
"""
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
CELL_WIDTH, CELL_HEIGHT = 8, 16

try:
    from PIL import Image
except ImportError:
    Image = None

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screenshot_test as browser  # noqa: E402  (how Chromium is driven)

# What a run may leave behind is bounded as in every test of the programs.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "tests", "check"))
import bounded_run  # noqa: E402

# The VGA text palette, by palette number.
VGA = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# The board's code letters and digits, by palette number.
FOREGROUND = {"k": 0, "b": 1, "g": 2, "c": 3, "r": 4, "m": 5, "y": 6, "w": 7}
BACKGROUND = {"0": 0, "1": 4, "2": 2, "3": 6, "4": 1, "5": 5, "6": 3, "7": 7}

failures = []


def check(what, condition):
    print(f"{'ok' if condition else 'FAILED'}: {what}")
    if not condition:
        failures.append(what)


def viewer_run(viewer, *args):
    subprocess.run([viewer, *args], check=True, timeout=60, stdout=subprocess.DEVNULL)


def load(path):
    with Image.open(path) as picture:
        return picture.convert("RGB")


def check_same_as_ansilove(viewer, source, scratch):
    name = os.path.splitext(os.path.basename(source))[0]
    art = os.path.join(scratch, name + ".ans")
    viewer_run(viewer, "--ans", "-o", art, source)
    pictures = {}
    for scale in (1, 2):
        ours = os.path.join(scratch, f"{name}-{scale}.png")
        theirs = os.path.join(scratch, f"{name}-{scale}-ansilove.png")
        viewer_run(viewer, "--png", ours, "--scale", str(scale), source)
        retina = ["-R", str(scale)] if scale > 1 else []
        subprocess.run(["ansilove", "-q", "-i", "-f", "80x25", "-b", "8", *retina, "-o", theirs,
                        art], check=True, timeout=60, stdout=subprocess.DEVNULL)
        mine, reference = load(ours), load(theirs)
        check(f"{name} at scale {scale}: {mine.size} pixels, as ansilove draws the ANSI art",
              mine.size == reference.size and mine.tobytes() == reference.tobytes())
        check(f"{name} at scale {scale}: {scale * 640} pixels wide", mine.size[0] == scale * 640)
        pictures[scale] = mine
    return pictures


def cell_colours(picture, line, column, scale=1):
    box = (column * CELL_WIDTH * scale, line * CELL_HEIGHT * scale,
           (column + 1) * CELL_WIDTH * scale, (line + 1) * CELL_HEIGHT * scale)
    return set(picture.crop(box).getdata())


def expected_every_colour(testdata):
    """The (foreground, background) palette numbers of each cell group of
    every_colour.asc, read from its codes with the board's own rules."""
    with open(os.path.join(testdata, "every_colour.asc"), "rb") as f:
        lines = f.read().split(b"\r\n")[1:-1]
    table = []
    for line in lines:
        groups = []
        for piece in line.split(b"\x01n")[1:]:
            codes = [chr(piece[at + 1]) for at in range(0, len(piece), 2) if piece[at] == 1]
            bright = "h" in codes
            colour = next(c for c in codes if c in FOREGROUND)
            ground = next(c for c in codes if c in BACKGROUND)
            groups.append((FOREGROUND[colour] + (8 if bright else 0), BACKGROUND[ground]))
        table.append(groups)
    return table


def check_every_colour(pictures, testdata):
    """Each group is a full block (its foreground alone), a shade and an X
    (both colours)."""
    for scale, picture in pictures.items():
        wrong = []
        for row, groups in enumerate(expected_every_colour(testdata)):
            for group, (fg, bg) in enumerate(groups):
                want = [{VGA[fg]}, {VGA[fg], VGA[bg]}, {VGA[fg], VGA[bg]}]
                for offset, colours in enumerate(want):
                    got = cell_colours(picture, row + 1, 3 * group + offset, scale)
                    if got != colours:
                        wrong.append((row + 1, 3 * group + offset, got, colours))
        check(f"every colour at scale {scale}: 384 cells in their VGA colours {wrong[:3]}",
              not wrong)


def check_graph_cells(picture):
    light_green, light_red, yellow, cyan, black = VGA[10], VGA[12], VGA[14], VGA[3], VGA[0]
    cases = [
        ("title ZENTRA", 1, 0, {yellow, black}),
        ("dark shade at 08:00", 6, 48, {light_green, black}),
        ("light shade at 13:40", 8, 10, {light_green, black}),
        ("label Total Calls", 14, 0, {cyan, black}),
        ("value of Total Calls", 14, 27, {light_red, black}),
        ("past the end of a line", 14, 40, {black}),
    ]
    for what, line, column, colours in cases:
        got = cell_colours(picture, line, column)
        check(f"graph, {what}: {sorted(got)}", got == colours)


def is_blend(pixel, colours, tolerance=40):
    """Whether `pixel` lies between the two colours of the cell (or is its
    one colour), as an anti-aliased glyph edge does."""
    a, b = (list(colours) * 2)[:2]
    span = [y - x for x, y in zip(a, b)]
    norm = sum(d * d for d in span)
    t = 0 if norm == 0 else sum((p - x) * d for p, x, d in zip(pixel, a, span)) / norm
    t = min(1, max(0, t))
    return max(abs(p - (x + t * d)) for p, x, d in zip(pixel, a, span)) <= tolerance


def check_against_browser(viewer, graph, picture, scratch):
    chromium = browser.find_chromium()
    if chromium is None:
        return False
    html = bounded_run.run([viewer, "--html", graph], stdout=subprocess.PIPE, check=True,
                           timeout=30).stdout
    grid = browser.photograph(chromium, html, scratch, "graph")
    lines = picture.size[1] // CELL_HEIGHT
    disagree, inked = [], 0
    for line in range(lines):
        for column in range(80):
            colours = cell_colours(picture, line, column)
            # The middle of the cell: the browser's glyphs are of another
            # font, and its rows overlap a little.
            x0 = grid.left + (column + 0.3) * grid.cell_width
            x1 = grid.left + (column + 0.7) * grid.cell_width
            y0 = grid.top + (line + 0.3) * grid.pitch
            y1 = grid.top + (line + 0.7) * grid.pitch
            centre = [grid.pixels[y][x] for y in range(round(y0), round(y1))
                      for x in range(round(x0), round(x1))]
            if not all(is_blend(p, colours) for p in centre):
                disagree.append((line, column, sorted(colours), centre[len(centre) // 2]))
            inked += any(p != (0, 0, 0) for p in centre)
    check(f"browser and picture agree on all {lines * 80} cell centres ({inked} show ink) "
          f"{disagree[:3]}", not disagree and inked > 500)
    return True


def main():
    bounded_run.cap_files()
    viewer, testdata, graph = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    missing = [what for what, there in (("ansilove", shutil.which("ansilove")),
                                        ("python3-pil", Image)) if not there]
    if missing:
        print("missing:", ", ".join(missing))
        return 1 if os.environ.get("CI") else SKIPPED
    with tempfile.TemporaryDirectory() as scratch:
        graph_pictures = check_same_as_ansilove(viewer, graph, scratch)
        colour_pictures = check_same_as_ansilove(
            viewer, os.path.join(testdata, "every_colour.asc"), scratch)
        check_every_colour(colour_pictures, testdata)
        check_graph_cells(graph_pictures[1])
        browsed = check_against_browser(viewer, graph, graph_pictures[1], scratch)
    print("picture checks:", "failed" if failures else "passed")
    if failures:
        return 1
    if not browsed:
        print("no chromium found (install Debian's chromium, or set ZENTRA_CHROMIUM)")
        return 1 if os.environ.get("CI") else SKIPPED
    return 0


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    sys.exit(main())
