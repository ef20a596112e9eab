"""Runs the program on a chosen day by preloading libfaketime.

The library is preloaded directly rather than through the faketime command:
the command sets up a shared clock that now and then fails to start when
many runs start at the same moment, and the program never runs then."""

from __future__ import annotations

import glob
import os

LIBRARY = next(iter(glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
                    + glob.glob("/usr/lib/faketime/libfaketime.so.1")), None)


def environment(moment: str) -> dict:
    """The environment for a run whose clock starts at `moment`
    ("YYYY-MM-DD HH:MM:SS")."""
    env = dict(os.environ)
    env["FAKETIME"] = "@" + moment
    env["LD_PRELOAD"] = ":".join(filter(None, [LIBRARY, env.get("LD_PRELOAD")]))
    return env
