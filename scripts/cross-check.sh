#!/usr/bin/env bash
# Builds and tests the program where the ordinary run does not:
#   arm64   cross-built for 64-bit ARM Linux (build-arm64/); every test,
#           the independent checks included, runs its programs under qemu
#   libcxx  built with clang against LLVM's C++ library (build-libcxx/),
#           and every test run
# Usage: scripts/cross-check.sh [arm64|libcxx]...   (default: both)
# Both build GoogleTest from Debian's sources, since Debian's library fits
# only the host's g++.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/output-cap.sh

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# build_and_test DIR TOOLCHAIN PACKAGES...
build_and_test() {
  local build=$1 toolchain=$2
  shift 2
  ZENTRA_EXTRA_PACKAGES="${ZENTRA_EXTRA_PACKAGES:-} googletest $*" scripts/deps.sh test
  # The benchmark library, too, is built for the host's g++ only.
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZENTRA_WERROR=ON -DZENTRA_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$build" -j"$jobs"
  capped ctest --test-dir "$build" --output-on-failure -j"$jobs"
}

arm64() {
  build_and_test build-arm64 cmake/aarch64-linux-gnu.cmake \
    g++-aarch64-linux-gnu libc6-dev-arm64-cross qemu-user-static
}

libcxx() {
  build_and_test build-libcxx cmake/clang-libcxx.cmake clang libc++-14-dev libc++abi-14-dev
}

steps=("$@")
[ ${#steps[@]} -eq 0 ] && steps=(arm64 libcxx)
for step in "${steps[@]}"; do
  case "$step" in
    arm64 | libcxx) "$step" ;;
    *)
      echo "unknown step: $step (arm64, libcxx)" >&2
      exit 2
      ;;
  esac
done
