#!/bin/sh
# Writes the manual page PAGE as it reads on SYSTEM (linux or windows) to
# standard output: the lines between `.\" if SYSTEM` and `.\" endif` are
# kept, those of the other system dropped, the markers themselves too, and
# every other line is the same on both. A marker out of place fails.
# Usage: man/system-page.sh linux|windows PAGE
set -eu
if [ $# -ne 2 ] || { [ "$1" != linux ] && [ "$1" != windows ]; }; then
  echo "usage: $0 linux|windows PAGE" >&2
  exit 2
fi
awk -v wanted="$1" -v page="$2" '
  function fault(what) {
    printf "%s:%d: %s\n", page, NR, what > "/dev/stderr"
    failed = 1
    exit 1
  }
  /^\.\\" if / {
    if (open != "") fault("an if inside the if of line " opened)
    if ($3 != "linux" && $3 != "windows") fault("no system " $3)
    open = $3
    opened = NR
    next
  }
  /^\.\\" endif/ {
    if (open == "") fault("an endif without an if")
    open = ""
    next
  }
  open == "" || open == wanted { print }
  END {
    if (!failed && open != "") {
      printf "%s:%d: the if here has no endif\n", page, opened > "/dev/stderr"
      exit 1
    }
  }
' "$2"
