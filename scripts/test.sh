#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/output-cap.sh
scripts/deps.sh test
build=${ZENTRA_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRA_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
capped ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
