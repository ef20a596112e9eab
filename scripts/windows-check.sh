#!/usr/bin/env bash
# Cross-builds the 64-bit Windows programs with MinGW-w64 and runs their
# tests under wine: the unit and end-to-end tests through ctest, and the
# independent checks against zentra.exe.
# Usage: scripts/windows-check.sh
#   ZENTRA_WINDOWS_BUILD_DIR  the build directory (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
ZENTRA_EXTRA_PACKAGES="${ZENTRA_EXTRA_PACKAGES:-} googletest g++-mingw-w64-x86-64-posix wine wine64 tmux unzip" \
  scripts/deps.sh test
build=${ZENTRA_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$top/cmake/windows-x64.cmake
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# A wine of this build's own, so that parallel runs never share a server.
# As the toolchain file starts it, without address space randomisation.
wine="setarch x86_64 -R /usr/lib/wine/wine64"
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  $wine wineboot --init >/dev/null 2>&1
  wineserver -w
fi
# The server and wine's own services start here, on the real clock and
# away from any output pipe: started by the first test they would inherit
# its fake clock, and hold its output open so that ctest waits for them.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
$wine cmd /c exit </dev/null >/dev/null 2>&1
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
ctest --test-dir "$build" --output-on-failure -j"$jobs"

# The zip, unpacked and used as an operator would: zentra.exe from it runs
# the night on the sample board, and writes the graph the Linux build does.
(cd "$build" && cpack -G ZIP >/dev/null)
zip=$(ls "$build"/zentra-*-win64.zip)
unpacked=$(mktemp -d)
board=$(mktemp -d)
trap 'stop_wine; rm -rf "$unpacked" "$board"' EXIT
unzip -q "$zip" -d "$unpacked"
for name in zentra.exe zentra-view.exe README.txt zentra.html zentra-view.html; do
  [ -f "$unpacked/$name" ] || { echo "zip: $name missing" >&2; exit 1; }
done
if grep -qv $'\r$' "$unpacked/README.txt"; then
  echo "zip: README.txt has a line without CR LF" >&2
  exit 1
fi
sample/lay-board.sh "$board"
(cd "$board" && $wine "$unpacked/zentra.exe" / </dev/null >console.txt)
[ -s "$board/graph.asc" ] || { echo "zip: zentra.exe wrote no graph" >&2; exit 1; }
native=${ZENTRA_BUILD_DIR:-build}/zentra
if [ -x "$native" ]; then
  mkdir "$board/linux"
  sample/lay-board.sh "$board/linux"
  (cd "$board/linux" && "$top/$native" / </dev/null >console.txt)
  cmp "$board/graph.asc" "$board/linux/graph.asc"
  cmp "$board/console.txt" "$board/linux/console.txt"
fi
echo "zip: $(basename "$zip") unpacked, zentra.exe ran the sample night"
