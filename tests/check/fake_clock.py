"""Runs the program on a chosen day by preloading a fake clock library.

The library is preloaded directly rather than through the faketime command:
the command sets up a shared clock that now and then fails to start when
many runs start at the same moment, and the program never runs then.

The build says how its program is started (see cmake/test_launch.cmake):
ZENTRA_RUNNER holds the words put before it, the emulator of a cross build,
and ZENTRA_FAKE_CLOCK the library to preload, on Linux the tests' own clock
(fake_clock_shim.cpp). Without them the program starts by itself with the
host's libfaketime."""

from __future__ import annotations

import glob
import os
import shlex

LIBRARY = os.environ.get("ZENTRA_FAKE_CLOCK") or next(
    iter(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
         + glob.glob("/usr/lib/faketime/libfaketime.so.1")), None)

RUNNER = shlex.split(os.environ.get("ZENTRA_RUNNER", ""))


def command(binary: str, *arguments: str) -> list:
    """The command line that starts `binary` with `arguments`."""
    return [*RUNNER, binary, *arguments]


def environment(moment: str) -> dict:
    """The environment for a run whose clock starts at `moment`
    ("YYYY-MM-DD HH:MM:SS")."""
    env = dict(os.environ)
    env["FAKETIME"] = "@" + moment
    env["LD_PRELOAD"] = ":".join(filter(None, [LIBRARY, env.get("LD_PRELOAD")]))
    return env
