#!/usr/bin/env python3
"""Set-up typed at a console: the program runs in a tmux window, as an
operator would meet it, and the keys go in one at a time once the screen
asks for them. Typed with letters, Backspace, Left, Enter and y in a window
of a console's usual 120 columns, the stored zentra.dat must hold what was
typed; broken off with Ctrl+C in a narrow one, the run shows "*Break*", a
second Ctrl+C at the failure pause ends it, and nothing is stored; a
reply longer than a narrow window's row is mended on the row above; and a
failed graph run, built to hold its screen for a short while, names its
file on the console as it is spelt and stops holding by itself with no key
pressed. Started on its own, set-up has the console to itself, as a
double-click gives it: it names the stored file in full and waits for a
key before its window closes. Started from cmd, as an operator starts
them: the screen and the cursor follow the editing keys in the middle of a
reply, and agree with the confirmation and the file; and the viewer shows a
graph in its colours, with no control sequence shown as text and no line
wrapped short of the window's edge.

Usage: console_smoke.py PROGRAM SHORT_HOLD_PROGRAM VIEWER
       (ZENTRA_RUNNER names what starts them)
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "check"))
import bounded_run  # noqa: E402
from graph_model import COLOUR_NAMES, SETTINGS_ITEMS  # noqa: E402

WAIT_SECONDS = 30


class Window:
    def __init__(self, socket: str, command: str, columns: int):
        self.tmux = ["tmux", "-S", socket]
        subprocess.run(self.tmux + ["new-session", "-d", "-x", str(columns), "-y", "40", command],
                       check=True)

    def ended(self) -> bool:
        done = subprocess.run(self.tmux + ["has-session"], stderr=subprocess.DEVNULL, check=False)
        return done.returncode != 0

    def screen(self) -> str:
        done = subprocess.run(self.tmux + ["capture-pane", "-p"], stdout=subprocess.PIPE, check=False)
        return done.stdout.decode("utf-8", "replace")

    def wait_for(self, text: str) -> None:
        end = time.monotonic() + WAIT_SECONDS
        while text not in self.screen():
            if time.monotonic() > end:
                raise AssertionError(f"the screen never showed {text!r}:\n{self.screen()}")
            time.sleep(0.1)

    def coloured_screen(self) -> str:
        done = subprocess.run(self.tmux + ["capture-pane", "-p", "-e"], stdout=subprocess.PIPE,
                              check=False)
        return done.stdout.decode("utf-8", "replace")

    def cursor(self) -> tuple:
        done = subprocess.run(self.tmux + ["display-message", "-p", "#{cursor_x} #{cursor_y}"],
                              stdout=subprocess.PIPE, check=True)
        x, y = done.stdout.split()
        return int(x), int(y)

    def keys(self, *keys: str) -> None:
        for key in keys:
            subprocess.run(self.tmux + ["send-keys", key], check=True)
            time.sleep(0.05)

    def type(self, text: str) -> None:
        for letter in text:
            subprocess.run(self.tmux + ["send-keys", "-l", letter], check=True)
            time.sleep(0.05)

    def close(self) -> None:
        subprocess.run(self.tmux + ["kill-server"], stderr=subprocess.DEVNULL, check=False)


def finish_and_read(window: Window, board: str, own_window: bool = True) -> list:
    """Takes the defaults after the path; the lines of the stored zentra.dat.
    In a console of its own, as a double-click gives it, set-up then says
    where the file went and waits for a key before its window closes."""
    window.wait_for("LOGS directory?")
    window.type("y")
    window.wait_for("GRAPH.ASC.")
    window.keys("Enter")
    window.wait_for("destination correct?")
    window.type("y")
    window.wait_for("Label Color 1")
    for _ in range(COLOUR_NAMES):
        window.keys("Enter")
    if own_window:
        window.wait_for("Hit any key to close this window")
        told = f"zentra.dat was stored in {windows_path(board)}\\zentra.dat"
        # Read across the rows, which a narrow window's edge may break.
        screen = window.screen()
        joined = screen.replace("\n", "")
        if told not in joined or "It belongs in the board's directory" not in joined:
            raise AssertionError(f"the window does not say {told!r}:\n" + screen)
        time.sleep(1)
        if window.ended():
            raise AssertionError("the window closed without a key")
        window.type("x")
    end = time.monotonic() + WAIT_SECONDS
    while not window.ended() and time.monotonic() < end:
        time.sleep(0.1)
    with open(os.path.join(board, "zentra.dat"), "rb") as handle:
        return handle.read().split(b"\r\n")


def store(window: Window, board: str) -> None:
    """Types set-up through and reads back the stored zentra.dat."""
    window.wait_for("(i.e., c, d, etc)")
    window.type("d")
    window.keys("BSpace")
    window.type("c")
    window.keys("Enter")
    window.wait_for("Path =")
    # A slip two letters back, mended by moving left over it and typing
    # over it.
    window.type("\\sbbs\\dbta\\logs")
    window.keys(*["Left"] * 8)
    window.type("a")
    window.keys("Enter")
    lines = finish_and_read(window, board)
    want = [b"c:", b"\\sbbs\\data\\logs", b"graph.asc"]
    if lines[:3] != want or len(lines) != SETTINGS_ITEMS + 1:
        raise AssertionError(f"zentra.dat begins {lines[:3]!r} with {len(lines) - 1} lines,"
                             f" want {want!r} and {SETTINGS_ITEMS}")


def mend_across_rows(window: Window, board: str) -> None:
    """A reply longer than the window's row, mended on the row above."""
    window.wait_for("\u00bb")
    window.type("c")
    window.keys("Enter")
    window.wait_for("Path =")
    path = "\\" + "".join(chr(ord("a") + k % 26) for k in range(69))
    slip = path[:5] + "#" + path[6:]
    window.type(slip)
    window.keys(*["Left"] * (len(slip) - 5))
    window.type(path[5])
    window.keys("Enter")
    stored = finish_and_read(window, board)[1]
    if stored != path.encode():
        raise AssertionError(f"stored path {stored!r}, want {path!r}:\n" + window.screen())


def edit_in_the_middle(window: Window, board: str) -> None:
    """Insert, Backspace and Del in the middle of a reply: the row shows
    the reply with the cursor where the next key acts, every time."""
    window.wait_for("(i.e., c, d, etc)")
    window.type("c")
    window.keys("Enter")
    window.wait_for("Path =")
    prompt = "Path = "

    def shows(reply: str, cursor: int) -> None:
        end = time.monotonic() + WAIT_SECONDS
        while True:
            rows = window.screen().split("\n")
            row = next((y for y, text in enumerate(rows) if text.startswith(prompt)), None)
            here = (len(prompt) + cursor, row)
            if row is not None and rows[row].rstrip() == prompt + reply and window.cursor() == here:
                return
            if time.monotonic() > end:
                raise AssertionError(f"want {prompt + reply!r} with the cursor at {here},"
                                     f" the cursor is at {window.cursor()}:\n{window.screen()}")
            time.sleep(0.1)

    window.type("ABCDE")
    window.keys("Left", "Left", "IC")
    window.type("x")
    shows("ABCxDE", 4)
    window.keys("BSpace")
    shows("ABCDE", 3)
    window.keys("Left", "DC")
    shows("ABDE", 2)
    window.keys("Enter")
    window.wait_for("c:ABDE")
    # Started from cmd, which shares the console: no wait at the end.
    stored = finish_and_read(window, board, own_window=False)[1]
    if stored != b"ABDE":
        raise AssertionError(f"stored path {stored!r}, want b'ABDE'")


def view_graph(window: Window, board: str) -> None:
    """The viewer's graph in a window wider than the graph."""
    window.wait_for("Total Downloads")
    # The prompt, once the viewer has ended.
    end = time.monotonic() + WAIT_SECONDS
    while not re.search(r"Downloads.*\n(.*\n)*.*>\s*$", window.screen().rstrip() + "\n"):
        if time.monotonic() > end:
            raise AssertionError("no prompt after the graph:\n" + window.screen())
        time.sleep(0.1)
    rows = window.screen().split("\n")
    shown = [row for row in rows if "\x1b" in row or re.search(r"\[[0-9;]*m", row)]
    if shown:
        raise AssertionError(f"control sequences shown as text: {shown!r}")
    legend = next((row for row in rows if "System Usage" in row), "")
    if not legend.rstrip().endswith("= 10 minute intervals"):
        raise AssertionError(f"the legend's line is cut: {legend!r}:\n" + window.screen())
    colours = colours_at(window.coloured_screen(), "System Usage")
    if colours != ("93", "44"):
        raise AssertionError(f"the legend is in {colours}, not yellow (93) on blue (44)")


def colours_at(screen: str, text: str) -> tuple:
    """The foreground and background SGR numbers that `text` is first shown
    in, on a screen captured with its colours (which tmux gives as the
    changes only)."""
    foreground, background = "39", "49"
    at = 0
    for sequence in re.finditer(r"\x1b\[([0-9;]*)m", screen):
        if text in screen[at:sequence.start()]:
            break
        for number in (sequence.group(1) or "0").split(";"):
            if number in ("", "0"):
                foreground, background = "39", "49"
            elif number.startswith(("3", "9")):
                foreground = number
            elif number.startswith(("4", "10")):
                background = number
        at = sequence.end()
    return foreground, background


def break_off(window: Window, board: str) -> None:
    """Ctrl+C at a reply, then again at the failure pause."""
    window.wait_for("\u00bb")
    window.type("c")
    window.keys("Enter")
    window.wait_for("Path =")
    window.type("ab")
    window.keys("C-c")
    window.wait_for("*Break*")
    window.wait_for("Hit any key to return to system")
    window.keys("C-c")
    end = time.monotonic() + WAIT_SECONDS
    while not window.ended():
        if time.monotonic() > end:
            raise AssertionError("Ctrl+C at the failure pause did not end the run:\n" + window.screen())
        time.sleep(0.1)
    if os.path.exists(os.path.join(board, "zentra.dat")):
        raise AssertionError("a run broken off stored zentra.dat")


def hold_ends(window: Window, board: str) -> None:
    """A graph run with no settings file fails; nobody presses a key. The
    line on standard error names the file, in a directory whose name has a
    letter beyond ASCII, as the console shows it."""
    window.wait_for("Hit any key to return to system")
    named = f"zentra: File not found: {windows_path(board)}\\zentra.dat ("
    if named not in window.screen():
        raise AssertionError(f"the screen does not show {named!r}:\n" + window.screen())
    # Well short of the shipped program's hold, and long enough for wine.
    end = time.monotonic() + 15
    while not window.ended():
        if time.monotonic() > end:
            raise AssertionError("the failure's hold did not end by itself:\n" + window.screen())
        time.sleep(0.1)


def windows_path(path: str) -> str:
    """`path` on wine's drive z:, which holds the whole tree."""
    return "Z:" + path.replace("/", "\\")


def lay_graph(board: str) -> None:
    """The test graph of 15 March 1995, with label 1 yellow on blue."""
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                          "src", "app", "testdata", "graph_031495.asc")
    with open(source, "rb") as handle:
        graph = handle.read()
    with open(os.path.join(board, "graph.asc"), "wb") as handle:
        handle.write(graph.replace(b"\x01n\x01w\x010", b"\x01h\x01y\x014"))


def main() -> int:
    bounded_run.cap_files()
    program = os.path.abspath(sys.argv[1])
    short_hold = os.path.abspath(sys.argv[2])
    viewer = os.path.abspath(sys.argv[3])
    runner = os.environ.get("ZENTRA_RUNNER", "")
    from_cmd = "cmd /c " + shlex.quote(windows_path(program))
    viewer_from_cmd = "cmd /k " + shlex.quote(windows_path(viewer) + " graph.asc")
    passed, failed = 0, 0
    for name, scenario, columns, started in (
            ("store", store, 120, shlex.quote(program)),
            ("edit", edit_in_the_middle, 120, from_cmd),
            ("view", view_graph, 120, viewer_from_cmd),
            ("break", break_off, 60, shlex.quote(program)),
            ("rows", mend_across_rows, 60, shlex.quote(program)),
            ("hold", hold_ends, 80, shlex.quote(short_hold) + " /")):
        prefix = "zentra-console-\u00d6-" if name == "hold" else "zentra-console-"
        with tempfile.TemporaryDirectory(prefix=prefix) as board:
            if name == "view":
                lay_graph(board)
            command = f"cd {shlex.quote(board)} && exec {runner} {started}"
            window = Window(os.path.join(board, ".tmux"), command, columns)
            try:
                scenario(window, board)
                passed += 1
            except (AssertionError, OSError) as problem:
                print(f"FAILED {name}: {problem}")
                failed += 1
            finally:
                window.close()
    print(f"console smoke: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
