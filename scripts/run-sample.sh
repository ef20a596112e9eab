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
sample/lay-board.sh "$board"

cd "$board"
status=0
"$top/$build/zentra" / || status=$?
echo
echo "Exit status: $status"
echo "Graph file:  $board/graph.asc"
exit "$status"
