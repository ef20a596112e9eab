#!/usr/bin/env bash
# Builds zentra and zentra-view and runs the nightly graph job, with the
# week, on the bundled sample board. The board is laid out afresh in
# BUILD/sample (an earlier one is replaced) with the sample calls filed
# under yesterday's date and the six days before it, so the run works on
# any day; the graph and the week stay there to be looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/output-cap.sh
top=$(pwd)
scripts/deps.sh build
build=${ZENTRA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zentra zentra-view >/dev/null
case "$build" in
  /*) built=$build ;;
  *) built=$top/$build ;;
esac

board="$built/sample"
rm -rf "$board"
mkdir -p "$board"
sample/lay-board.sh "$board"

cd "$board"
status=0
capped "$built/zentra" / --week week.asc || status=$?
echo
echo "Exit status: $status"
# Named as given, so that from the top of the tree the lines can be pasted.
echo "Graph file:  $build/sample/graph.asc"
echo "Week file:   $build/sample/week.asc"
echo "Look at it:  $build/zentra-view $build/sample/graph.asc"
echo "The week:    $build/zentra-view $build/sample/week.asc"
exit "$status"
