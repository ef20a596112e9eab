#!/usr/bin/env bash
# The reliability checks that the ordinary test run does not make:
#   sanitize  builds every test with AddressSanitizer and UndefinedBehavior-
#             Sanitizer (g++, build-asan/) and runs them all;
#   fuzz      builds the libFuzzer targets (clang, build-fuzz/) and runs each
#             for a short while, failing on a crash, a leak or a hang.
# Usage: scripts/reliability.sh [sanitize|fuzz]...   (default: both)
#   ZENTRA_FUZZ_SECONDS  how long each target runs (default 60); the
#                        targets run side by side
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/output-cap.sh

ZENTRA_EXTRA_PACKAGES="${ZENTRA_EXTRA_PACKAGES:-} clang libclang-rt-14-dev" scripts/deps.sh test

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

sanitize() {
  local build=build-asan
  # Instrumented code defeats g++'s flow analysis: maybe-uninitialized then
  # fires inside the standard library's own headers.
  local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  flags+=" -Wno-maybe-uninitialized"
  # The vptr check needs a spare file handle to look at memory, and the fault
  # matrix's no-handle-left cases take the last one away.
  flags+=" -fno-sanitize=vptr"
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRA_BUILD_BENCHMARKS=OFF -DZENTRA_WERROR=ON \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
  cmake --build "$build" -j"$jobs"
  # The end-to-end tests preload faketime ahead of the sanitizer runtime.
  ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 \
    UBSAN_OPTIONS=print_stacktrace=1 \
    capped ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

fuzz() {
  local build=build-fuzz seconds=${ZENTRA_FUZZ_SECONDS:-60}
  CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRA_WERROR=ON \
    >/dev/null
  cmake --build "$build" -j"$jobs"
  local work="$PWD/$build/short-run"
  rm -rf "$work"
  local targets=() pids=()
  for seeds in fuzz/corpus/*/; do
    local name
    name=$(basename "$seeds")
    [ -x "$build/${name}_fuzz" ] || continue
    # New inputs go to a scratch corpus, never into the committed seeds.
    mkdir -p "$work/$name/corpus" "$work/$name/findings"
    "$build/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="$work/$name/findings/" \
      "$work/$name/corpus" "$seeds" >"$work/$name/log" 2>&1 &
    targets+=("$name")
    pids+=($!)
  done
  local failed=0
  for i in "${!targets[@]}"; do
    local name=${targets[$i]}
    if wait "${pids[$i]}"; then
      echo "fuzz $name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' \
        "$work/$name/log" | grep -o '[0-9]*$') runs, no finding"
    else
      echo "fuzz $name: FAILED (log and input in $work/$name)" >&2
      tail -n 60 "$work/$name/log" >&2
      failed=1
    fi
  done
  return "$failed"
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(sanitize fuzz)
for step in "${steps[@]}"; do
  case "$step" in
    sanitize | fuzz) "$step" ;;
    *)
      echo "unknown step: $step" >&2
      exit 2
      ;;
  esac
done
