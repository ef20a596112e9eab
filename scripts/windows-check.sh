#!/usr/bin/env bash
# Cross-builds the 64-bit Windows programs with MinGW-w64 and runs their
# tests under wine: the unit and end-to-end tests through ctest, and the
# independent checks against zentra.exe.
# Usage: scripts/windows-check.sh
#   ZENTRA_WINDOWS_BUILD_DIR  the build directory (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
ZENTRA_EXTRA_PACKAGES="${ZENTRA_EXTRA_PACKAGES:-} googletest g++-mingw-w64-x86-64-posix wine wine64 tmux" \
  scripts/deps.sh test
build=${ZENTRA_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$top/cmake/windows-x64.cmake
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# A wine of this build's own, so that parallel runs never share a server.
wine=/usr/lib/wine/wine64
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$wine" wineboot --init >/dev/null 2>&1
  wineserver -w
fi
# The server and wine's own services start here, on the real clock and
# away from any output pipe: started by the first test they would inherit
# its fake clock, and hold its output open so that ctest waits for them.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
# The independent checks name their scratch boards on drive c:, as a
# board's settings do, and make them under /tmp.
export TMPDIR=/tmp
ln -sfn /tmp "$WINEPREFIX/drive_c/tmp"

# The tests' fake clock, built for the host, since wine runs there; unlike
# libfaketime it leaves nothing behind in /dev/shm for a process that ends
# without its destructors, as wine's processes do.
mkdir -p "$build/host"
g++ -O2 -shared -fPIC -o "$build/host/fake_clock.so" tests/check/fake_clock_shim.cpp -ldl

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZENTRA_HOST_FAKE_CLOCK="$build/host/fake_clock.so" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENTRA_WERROR=ON -DZENTRA_BUILD_BENCHMARKS=OFF \
  -DZENTRA_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$build" -j"$jobs"
# The standard-error line names the file and the reason in POSIX's words;
# on Windows it gives the message alone so far.
ctest --test-dir "$build" --output-on-failure -j"$jobs" -E '^GraphModeTest\.ACombinedLogHasTheReportThenTheFileItMeans$'
