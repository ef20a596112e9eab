#!/usr/bin/env python3
"""Fails when a quoted include climbs a layer.

The program's folders stand in layers, and a file may include only from
its own folder or one lower down:

    platform < textio < console < settings, logon < usage < graph < app

textio reads and writes files and text; console is the terminal above it
(device, screen layout, keys, line editor, replies and the failure report,
which needs both). settings and logon stand side by side and know nothing
of each other. The
viewer stands beside the program and borrows only platform's code page,
its streams and failures, and the file writer of textio with its rules on
whose files a run may touch.
testing/ holds what tests, benchmarks and fuzz targets share; it may
include anything, and only they may include it.

The operating system stays in platform/: no other folder of src/ but
testing/ includes a system header (anything of the C library's or the
system's beyond the C++ standard library, the test and benchmark
libraries and the number reader) or asks which system it is built for.
Each system has its own platform source behind one header instead.

Usage: layer_check.py TREE
"""

import pathlib
import re
import sys

RANK = {"platform": 0, "textio": 1, "console": 2, "settings": 3, "logon": 3, "usage": 4, "graph": 5,
        "app": 6}
VIEW_MAY_BORROW = {"platform/cp437.h", "platform/failure.h", "platform/files_utf8.h",
                   "platform/standard_streams.h", "textio/board_files.h",
                   "textio/file_rules.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.MULTILINE)
# Libraries every system has alike; the SSE2 header is the processor's.
# The picture library is left out of a build where it is missing instead.
PORTABLE_LIBRARIES = ("gtest/", "gmock/", "benchmark/", "fast_float/", "emmintrin.h",
                      "ansilove.h")
SYSTEM_TEST = re.compile(
    r'^\s*#\s*(?:if|ifdef|ifndef|elif)\b.*\b(_WIN32|_WIN64|__linux__|__APPLE__|__FreeBSD__|'
    r'__unix__|_MSC_VER|__MINGW32__|__MINGW64__|__CYGWIN__)\b', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".cpp"}


def is_test_support(path):
    """Tests, benchmarks and fuzz targets, which may use testing/."""
    return (path.parts[0] in ("fuzz", "bench") or path.stem.endswith(("_test", "_bench"))
            or path.parts[:2] == ("src", "testing"))


def may_include(path, included):
    """Why `path` (relative to the tree) may not include `included`, or None."""
    folder = included.split("/")[0]
    if "/" not in included:
        return None  # beside the including file
    if folder == "testing":
        return None if is_test_support(path) else "only tests, benchmarks and fuzz targets use testing/"
    if path.parts[0] != "src" or path.parts[1] == "testing":
        return None if folder in RANK or folder == "view" else f"no folder src/{folder}"
    home = path.parts[1]
    if home == "view":
        return None if folder == "view" or included in VIEW_MAY_BORROW else \
            f"the viewer borrows only {', '.join(sorted(VIEW_MAY_BORROW))}"
    if home not in RANK:
        return f"src/{home} has no place among the layers"
    if folder == "view":
        return "the program does not use the viewer"
    if folder not in RANK:
        return f"no folder src/{folder}"
    if folder == home or RANK[folder] < RANK[home]:
        return None
    return f"{home} stands below {folder}" if RANK[folder] > RANK[home] else \
        f"{home} and {folder} stand side by side"


def may_include_system(path, included):
    """Why `path` may not include the system header `included`, or None."""
    if path.parts[0] != "src" or path.parts[1] in ("platform", "testing"):
        return None
    if "." not in included and "/" not in included:
        return None  # the C++ standard library
    if included.startswith(PORTABLE_LIBRARIES):
        return None
    return "only platform/ includes the system's headers"


def may_ask_for_system(path):
    """Why `path` may not test which system it is built for, or None."""
    if path.parts[0] != "src" or path.parts[1] in ("platform", "testing"):
        return None
    return "only platform/ tells the systems apart"


def faults(tree):
    for top in ("src", "fuzz", "bench"):
        for file in sorted((tree / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES:
                continue
            path = file.relative_to(tree)
            text = file.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                reason = may_include(path, match.group(1))
                if reason:
                    line = text.count("\n", 0, match.start()) + 1
                    yield f'{path}:{line}: #include "{match.group(1)}": {reason}'
            for match in SYSTEM_INCLUDE.finditer(text):
                reason = may_include_system(path, match.group(1))
                if reason:
                    line = text.count("\n", 0, match.start()) + 1
                    yield f"{path}:{line}: #include <{match.group(1)}>: {reason}"
            for match in SYSTEM_TEST.finditer(text):
                reason = may_ask_for_system(path)
                if reason:
                    line = text.count("\n", 0, match.start()) + 1
                    yield f"{path}:{line}: tests {match.group(1)}: {reason}"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    found = list(faults(pathlib.Path(sys.argv[1])))
    for fault in found:
        print(fault)
    if found:
        sys.exit(1)


if __name__ == "__main__":
    main()
