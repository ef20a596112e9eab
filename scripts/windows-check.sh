#!/usr/bin/env bash
# Cross-builds the 64-bit Windows programs with MinGW-w64 and runs their
# tests under wine: the unit and end-to-end tests through ctest, and the
# independent checks against zentra.exe.
# Usage: scripts/windows-check.sh
#   ZENTRA_WINDOWS_BUILD_DIR  the build directory (default build-windows)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/output-cap.sh
top=$(pwd)
ZENTRA_EXTRA_PACKAGES="${ZENTRA_EXTRA_PACKAGES:-} googletest g++-mingw-w64-x86-64-posix wine wine64 tmux unzip" \
  scripts/deps.sh test
build=${ZENTRA_WINDOWS_BUILD_DIR:-build-windows}
mkdir -p "$build"
build=$(cd "$build" && pwd)
toolchain=$top/cmake/windows-x64.cmake
jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

# What wine leaves in $HOME when it runs without a prefix of its own or
# with its menu builder on. None of it may change while the check runs.
home_traces() {
  local path
  for path in .wine .local/share/applications .local/share/desktop-directories \
    .local/share/icons .local/share/mime .config/menus .cache/wine; do
    if [ -e "$HOME/$path" ]; then
      find "$HOME/$path" -printf '%p %T@\n' | sort
    else
      echo "$HOME/$path absent"
    fi
  done
}
home_before=$(home_traces)

# A wine of this build's own, so that parallel runs never share a server.
# As the toolchain file starts it: without address space randomisation, and
# with the same prefix and switches.
wine="setarch x86_64 -R /usr/lib/wine/wine64"
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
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
# Without the prefix above and with a home of its own, so that the tests'
# discovery, which runs them under wine as the build goes, shows that the
# toolchain file alone keeps wine inside the build directory.
probe_home=$build/home-probe
rm -rf "$probe_home"
mkdir "$probe_home"
env -u WINEPREFIX -u WINEDLLOVERRIDES -u WINEDEBUG HOME="$probe_home" cmake --build "$build" -j"$jobs"
if [ -n "$(ls -A "$probe_home")" ]; then
  echo "build: wine, started as the toolchain file starts it, wrote into \$HOME:" >&2
  find "$probe_home" -maxdepth 3 >&2
  exit 1
fi
capped ctest --test-dir "$build" --output-on-failure -j"$jobs"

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
# The Windows operator's own text, not the Linux README.
if ! grep -q 'schtasks' "$unpacked/README.txt" || grep -qi 'apt-get\|debian\|systemd' "$unpacked/README.txt"; then
  echo "zip: README.txt is not the Windows operator's text" >&2
  exit 1
fi
# The manual as Windows has it: Task Scheduler and the console window, and
# none of the Linux page's cron, systemd, signals or terminal jobs.
if ! grep -q 'Task Scheduler' "$unpacked/zentra.html" ||
  grep -qiE 'cron|systemd|SIGTSTP|TERM=dumb|umask|foreground job' "$unpacked/zentra.html" "$unpacked/zentra-view.html"; then
  echo "zip: the manual is not the Windows operator's" >&2
  exit 1
fi
sample/lay-board.sh "$board"
(cd "$board" && capped $wine "$unpacked/zentra.exe" / </dev/null >console.txt)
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

# The documents' examples for cmd, run by wine's cmd with the programs
# from the zip, each in a scratch board of its own.
python3 -B tests/docs/doc_examples.py --system windows --programs "$unpacked" --wine "$wine" \
  --fake-clock "$build/host/fake_clock.so"

stop_wine
wineserver -w 2>/dev/null || true
if [ "$(home_traces)" != "$home_before" ]; then
  echo "wine changed $HOME while the check ran:" >&2
  diff <(echo "$home_before") <(home_traces) >&2 || true
  exit 1
fi
echo "home: wine left $HOME as it was"
