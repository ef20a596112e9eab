#!/usr/bin/env python3
"""Set-up typed at a console: the program runs in a tmux window, as an
operator would meet it, and the keys go in one at a time once the screen
asks for them: letters, Backspace, Left, Enter and y. The stored zentra.dat
must hold what was typed.

Usage: console_smoke.py PROGRAM   (ZENTRA_RUNNER names what starts it)
"""

import os
import shlex
import subprocess
import sys
import tempfile
import time

WAIT_SECONDS = 30


class Window:
    def __init__(self, socket: str, command: str):
        self.tmux = ["tmux", "-S", socket]
        subprocess.run(self.tmux + ["new-session", "-d", "-x", "100", "-y", "40", command], check=True)

    def screen(self) -> str:
        done = subprocess.run(self.tmux + ["capture-pane", "-p"], stdout=subprocess.PIPE, check=False)
        return done.stdout.decode("utf-8", "replace")

    def wait_for(self, text: str) -> None:
        end = time.monotonic() + WAIT_SECONDS
        while text not in self.screen():
            if time.monotonic() > end:
                raise AssertionError(f"the screen never showed {text!r}:\n{self.screen()}")
            time.sleep(0.1)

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


def main() -> int:
    program = os.path.abspath(sys.argv[1])
    runner = os.environ.get("ZENTRA_RUNNER", "")
    with tempfile.TemporaryDirectory(prefix="zentra-console-") as board:
        command = f"cd {shlex.quote(board)} && exec {runner} {shlex.quote(program)}"
        window = Window(os.path.join(board, ".tmux"), command)
        try:
            window.wait_for("(i.e., c, d, etc)")
            window.type("d")
            window.keys("BSpace")
            window.type("c")
            window.keys("Enter")
            window.wait_for("Path =")
            # A slip two letters back, mended by moving left over it and
            # typing over it.
            window.type("\\sbbs\\dbta\\logs")
            window.keys(*["Left"] * 8)
            window.type("a")
            window.keys("Enter")
            window.wait_for("LOGS directory?")
            window.type("y")
            window.wait_for("GRAPH.ASC.")
            window.keys("Enter")
            window.wait_for("destination correct?")
            window.type("y")
            window.wait_for("Label Color 1")
            for _ in range(14):
                window.keys("Enter")
            stored = os.path.join(board, "zentra.dat")
            end = time.monotonic() + WAIT_SECONDS
            while not os.path.exists(stored) and time.monotonic() < end:
                time.sleep(0.1)
            time.sleep(0.5)
            with open(stored, "rb") as handle:
                lines = handle.read().split(b"\r\n")
        except (AssertionError, OSError) as problem:
            print(f"FAILED: {problem}")
            print("console smoke: 0 passed, 1 failed")
            return 1
        finally:
            window.close()
    want = [b"c:", b"\\sbbs\\data\\logs", b"graph.asc"]
    if lines[:3] != want or len(lines) != 18:
        print(f"FAILED: zentra.dat begins {lines[:3]!r} with {len(lines) - 1} lines, want {want!r} and 17")
        print("console smoke: 0 passed, 1 failed")
        return 1
    print("console smoke: 1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
