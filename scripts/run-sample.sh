#!/usr/bin/env bash
# Builds zentra and runs its nightly graph job on the bundled sample board.
# The board is laid out afresh in a scratch directory with the sample calls
# filed under yesterday's date, so the run works on any day.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
scripts/deps.sh build
build=${ZENTRA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zentra >/dev/null

board=$(mktemp -d "${TMPDIR:-/tmp}/zentra-sample.XXXXXX")
logs="$board/sbbs/data/logs"
mkdir -p "$logs"
cp sample/calls.lol "$logs/$(date -d yesterday +%m%d%y).lol"

# The settings name the LOGS directory the way a board operator types it:
# a drive and a backslashed path.
logs_path=$(printf '%s' "$logs" | tr / '\\')
{
  printf 'c:\r\n%s\r\ngraph.asc\r\n' "$logs_path"
  for colour in white yellow "light cyan" blue "light green" cyan "light red"; do
    printf '%s\r\n' "$colour"
  done
  for _ in 1 2 3 4 5 6 7; do printf 'black\r\n'; done
} >"$board/zentra.dat"

cd "$board"
status=0
"$top/$build/zentra" / || status=$?
echo
echo "Exit status: $status"
echo "Graph file:  $board/graph.asc"
exit "$status"
