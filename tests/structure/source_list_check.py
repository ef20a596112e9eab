#!/usr/bin/env python3
"""Fails when a source under src/ or bench/ is missing from cmake/sources.cmake.

The build lists its sources by hand, so a new file that nobody lists is
never compiled, and a new test in it never runs.

Usage: source_list_check.py TREE
"""

import pathlib
import re
import sys


def unlisted(tree):
    listed = set(re.findall(r"\b(?:src|bench)/\S+\.cpp\b",
                            (tree / "cmake" / "sources.cmake").read_text()))
    present = {path.relative_to(tree).as_posix()
               for top in ("src", "bench") for path in (tree / top).rglob("*.cpp")}
    return sorted(present - listed)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    missing = unlisted(pathlib.Path(sys.argv[1]))
    for path in missing:
        print(f"{path}: not in cmake/sources.cmake")
    if missing:
        sys.exit(1)


if __name__ == "__main__":
    main()
