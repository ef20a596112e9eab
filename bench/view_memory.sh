#!/usr/bin/env bash
# Peak memory of the built viewer on large and hostile inputs, each against
# the 64 MiB it may take: 100 MB of 80-column lines through every output,
# 1 GB of zero bytes on standard input (one line with no end), 1 GB of line
# ends, and a PNG picture of as many lines as each --scale allows (read
# from src/view/png_picture.h). Needs the Debian package `time`.
#
# Usage: bench/view_memory.sh [--binary PATH]
#   --binary PATH  the viewer to measure (default: build/zentra-view in this tree)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
binary="$repo/build/zentra-view"
if [ "${1:-}" = --binary ]; then
  binary=$2
fi
budget=$((64 * 1024))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# Prints the peak of the command in KiB against the budget.
measure() {
  local what=$1
  shift
  local peak
  # A refusal (--ans of too many lines) is measured all the same.
  peak=$( { /usr/bin/time -f %M sh -c '"$@" >/dev/null 2>/dev/null' sh "$@" || true; } 2>&1 | tail -1)
  local verdict=met
  if [ "$peak" -gt "$budget" ]; then
    verdict="NOT MET"
    failed=1
  fi
  printf '%-48s %7d KiB  %5.1f MiB of 64  %s\n' "$what" "$peak" "$(echo "$peak / 1024" | bc -l)" \
    "$verdict"
}

# A coloured 80-column line, every cell in colours of its own.
python3 - "$scratch" <<'PY'
import random, sys
r = random.Random(26)
def line():
    return b"".join(b"\x01" + bytes([r.choice(b"krgybmcw")]) + b"\x01"
                    + bytes([r.choice(b"0123456")]) + bytes([r.randrange(0x20, 0x7F)])
                    for _ in range(80)) + b"\r\n"
lines = [line() for _ in range(64)]
with open(sys.argv[1] + "/lines.asc", "wb") as f:
    block = b"".join(lines)
    for _ in range(100_000_000 // len(block)):
        f.write(block)
PY
at_scale_1=$(sed -n 's/.*kMaxPngLinesAtScale1 = \([0-9]*\);.*/\1/p' "$repo/src/view/png_picture.h")
lines=$scratch/lines.asc
for options in "" "--color=always" "--html" "--ans"; do
  measure "100 MB of 80-column lines ${options:-(text)}" "$binary" $options "$lines"
done
measure "1 GB of zero bytes on standard input" sh -c "head -c 1G /dev/zero | '$binary' -"
measure "1 GB of zero bytes, --html" sh -c "head -c 1G /dev/zero | '$binary' --html -"
measure "1 GB of line ends on standard input" sh -c "head -c 1G /dev/zero | tr '\\0' '\\n' | '$binary' -"
for scale in 1 2 3 4 5 6 7 8; do
  count=$((at_scale_1 / (scale * scale)))
  head -n "$count" "$lines" > "$scratch/picture.asc"
  measure "--png of $count lines at --scale $scale" "$binary" --png "$scratch/p.png" \
    --scale "$scale" "$scratch/picture.asc"
done
exit "$failed"
