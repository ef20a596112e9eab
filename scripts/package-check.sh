#!/usr/bin/env bash
# Builds the Debian package, lints it, installs it, runs the installed
# programs on the sample board, opens the man pages, verifies the systemd
# units, and removes the package again. It also runs the README's first
# steps on a fresh copy of the tree. Installing needs root; as another user
# the package is only built and linted.
# Usage: scripts/package-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/output-cap.sh
top=$(pwd)
scripts/deps.sh package
build=${ZENTRA_PACKAGE_BUILD_DIR:-build-package}

passed=0
failed=0
# Each check runs capped, so that a program that loops fails it.
check() {
  local what=$1
  shift
  if capped "$@"; then
    echo "ok: $what"
    passed=$((passed + 1))
  else
    echo "FAILED: $what"
    failed=$((failed + 1))
  fi
}
finish() {
  echo "package-check: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENTRA_WERROR=ON \
  -DZENTRA_BUILD_TESTS=OFF -DZENTRA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
prefix=$(mktemp -d "${TMPDIR:-/tmp}/zentra-prefix.XXXXXX")
cmake --install "$build" --prefix "$prefix" >/dev/null
check "cmake --install puts both programs and both man pages under the prefix" \
  test -x "$prefix/bin/zentra" -a -x "$prefix/bin/zentra-view" \
  -a -f "$prefix/share/man/man1/zentra.1.gz" -a -f "$prefix/share/man/man1/zentra-view.1.gz"
rm -rf "$prefix"
rm -f "$build"/zentra_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/zentra_*.deb)
check "cpack built $package" test -s "$package"
check "the package depends on the C++ runtime, which both programs take shared (shlibdeps)" \
  sh -c "dpkg-deb -f '$package' Depends | grep -q libstdc++"
# zentra takes the C++ runtime shared, so that a fix to it reaches the
# program with the library's own update, and the package tools see it.
shared_runtime_ok() {
  local unpacked needed status=0
  unpacked=$(mktemp -d "${TMPDIR:-/tmp}/zentra-unpacked.XXXXXX")
  dpkg-deb -x "$package" "$unpacked"
  needed=$(readelf -d "$unpacked/usr/bin/zentra" | grep NEEDED) || status=$?
  rm -rf "$unpacked"
  echo "zentra needs: $(sed 's/.*\[\(.*\)\]/\1/' <<<"$needed" | tr '\n' ' ')"
  [ "$status" -eq 0 ] && grep -q 'libstdc++' <<<"$needed"
}
check "the packaged zentra uses the shared C++ runtime" shared_runtime_ok
check "the package depends on libansilove1, which draws zentra-view's PNG pictures" \
  sh -c "dpkg-deb -f '$package' Depends | grep -q 'libansilove1'"

lint_ok() {
  local status=0
  # Errors are what Debian would reject; warnings and notes are shown.
  lintian --fail-on error --info "$package" >"$build/lintian.txt" 2>&1 || status=$?
  grep -v '^running with root privileges' "$build/lintian.txt" || true
  return "$status"
}
check "lintian finds no error in the package" lint_ok
check "the changelog's latest version is the package's" \
  test "$(dpkg-parsechangelog -l cmake/debian/changelog -S Version)" = "$(dpkg-deb -f "$package" Version)"
# The pages quote what --version prints, so they follow the project's version.
man_version_ok() {
  local version
  version=$(dpkg-deb -f "$package" Version)
  grep -qF ".BR \"zentra $version\"" man/zentra.1 &&
    grep -qF ".BR \"zentra\\-view $version\"" man/zentra-view.1
}
check "both man pages quote the package's version" man_version_ok

fresh_copy_ok() {
  local copy line week
  copy=$(mktemp -d "${TMPDIR:-/tmp}/zentra-copy.XXXXXX")
  # The tracked files as they are now, the way a clone would have them.
  git ls-files -z | tar --null -T - -cf - | tar -xf - -C "$copy"
  line=$(grep -m1 '^build/zentra-view build/sample/graph.asc' README.md)
  week=$(grep -m1 '^build/zentra-view build/sample/week.asc' README.md)
  (cd "$copy" && scripts/run-sample.sh >"$copy/sample.txt" 2>&1) &&
    (cd "$copy" && bash -c "$line" >"$copy/shown.txt") &&
    grep -q 'ZENTRA v.2.0' "$copy/shown.txt" && grep -q '┼┬┬┬┬┬┼' "$copy/shown.txt" &&
    grep -qF "Look at it:  $line" "$copy/sample.txt" &&
    (cd "$copy" && bash -c "$week" >"$copy/week.txt") &&
    grep -q 'System Usage for the week' "$copy/week.txt" && [ "$(grep -c '^... [0-9][0-9]/' "$copy/week.txt")" = 7 ] &&
    grep -qF "The week:    $week" "$copy/sample.txt"
  local status=$?
  rm -rf "$copy"
  return "$status"
}
check "on a fresh copy, run-sample.sh and then the README's zentra-view lines show the graph and the week" fresh_copy_ok

# A unit that runs as root by default must keep what it can reach small.
unit_exposure_ok() {
  local report level
  report=$(systemd-analyze security --offline=true contrib/zentra@.service 2>&1) || return 1
  level=$(sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p' <<<"$report")
  echo "exposure of zentra@.service: ${level:-unknown}"
  [ -n "$level" ] && awk -v level="$level" 'BEGIN { exit !(level <= 2.0) }'
}
check "systemd-analyze security rates the service 2.0 or lower" unit_exposure_ok

if [ "$(id -u)" -ne 0 ]; then
  echo "Not root: skipping dpkg -i and the checks of the installed package."
  finish
  exit
fi

board=$(mktemp -d "${TMPDIR:-/tmp}/zentra-package.XXXXXX")
cleanup() {
  dpkg -r zentra >/dev/null 2>&1 || true
  rm -rf "$board"
  find /etc/systemd/system -name 'zentra@*' -type l -delete 2>/dev/null || true
}
trap cleanup EXIT

dpkg -i "$package" >/dev/null
check "dpkg -i installed zentra" sh -c "dpkg-query -W -f='\${Status}' zentra | grep -q 'ok installed'"

"$top/sample/lay-board.sh" "$board"

# Every graph has as many lines as the known day's graph the tests pin.
graph_lines=$(grep -c $'\r$' "$top/src/app/testdata/graph_031495.asc")
graph_ok() {
  (cd "$board" && /usr/bin/zentra / >"$board/console.txt") &&
    [ "$(grep -c $'\r$' "$board/graph.asc")" -eq "$graph_lines" ] &&
    head -c 2 "$board/graph.asc" | cmp -s - <(printf '\001l')
}
check "the installed zentra / writes a whole graph of the sample board" graph_ok

man_ok() {
  local page
  page=$(MANWIDTH=80 man zentra 2>&1 | col -b) &&
    grep -q 'GRAPH MODE' <<<"$page" && grep -q 'in module ZENTRA2' <<<"$page" &&
    [ "$(man -w zentra)" = /usr/share/man/man1/zentra.1.gz ]
}
check "man zentra renders the installed page" man_ok
check "man zentra-view renders" sh -c "man zentra-view 2>&1 | col -b | grep -q -- '--html'"

view_ok() {
  local shown page
  shown=$(capped_output /usr/bin/zentra-view "$board/graph.asc") &&
    grep -q 'ZENTRA v.2.0' <<<"$shown" && grep -q '┼┬┬┬┬┬┼' <<<"$shown" &&
    page=$(capped_output /usr/bin/zentra-view --html "$board/graph.asc") &&
    grep -q '<pre>' <<<"$page" && grep -q 'Total Calls' <<<"$page"
}
check "the installed zentra-view shows the graph, on a terminal and as HTML" view_ok

png_ok() {
  # The nightly picture for the board's web page: 80 columns of 8 pixels,
  # a line of 16, twice over at --scale 2.
  local picture=$board/web/graph.png
  mkdir -p "$board/web"
  /usr/bin/zentra-view --png "$picture" --scale 2 "$board/graph.asc" &&
    file "$picture" | grep -q 'PNG image data, 1280 x ' &&
    [ "$(ls -A "$board/web")" = graph.png ]
}
check "the installed zentra-view --png draws the sample graph" png_ok

units=(/usr/lib/systemd/system/zentra@.service /usr/lib/systemd/system/zentra@.timer)
# verify works on the unit files alone, with no systemd running: it checks
# the syntax, the program the service starts and the man page it names.
check "systemd-analyze verify accepts the installed service and timer" \
  systemd-analyze verify "${units[@]}"
check "installing enabled no unit" \
  sh -c '! ls /etc/systemd/system/*/zentra@* >/dev/null 2>&1'

service_runs_ok() {
  # Without systemd running, the service's own command line is run in the
  # directory that its instance name stands for.
  local command instance directory
  command=$(sed -n 's/^ExecStart=//p' "${units[0]}")
  instance=$(systemd-escape --path "$board")
  directory=$(systemd-escape --unescape --path "$instance")
  rm -f "$board/graph.asc"
  (cd "$directory" && $command >/dev/null) &&
    [ "$(grep -c $'\r$' "$board/graph.asc")" -eq "$graph_lines" ]
}
check "the service's command, in its instance's directory, writes the graph" service_runs_ok

failure_shows_ok() {
  # The service and the README's cron line drop standard output, so a
  # failure must still say which file on standard error.
  local command list status=0
  command=$(sed -n 's/^ExecStart=//p' "${units[0]}")
  # Yesterday's list; the six before it are the week's.
  list="$board/sbbs/data/logs/$(date -d yesterday +%m%d%y).lol"
  mv "$list" "$board/list.away"
  (cd "$board" && $command >/dev/null 2>"$board/stderr.txt") || status=$?
  mv "$board/list.away" "$list"
  [ "$status" -eq 1 ] && grep -q "^zentra: File not found: $board/sbbs/data/logs/" "$board/stderr.txt"
}
check "with standard output dropped, a missing list still names itself on standard error" failure_shows_ok

names_ok() {
  # Set-up stores names in code page 437: 0x94 is the o with two dots, and
  # 0x82 the e with an accent, which the system spells in UTF-8.
  local named=$board/named status=0
  mkdir -p "$named/l"$'\xc3\xb6'"gs"
  cp "$board"/sbbs/data/logs/*.lol "$named/l"$'\xc3\xb6'"gs/"
  {
    printf 'c:\r\n%s\\l\x94gs\r\ngraph\x82.asc\r\n' "$(printf '%s' "$named" | tr / '\\')"
    tail -n +4 "$board/zentra.dat"
  } >"$named/zentra.dat"
  (cd "$named" && /usr/bin/zentra / >/dev/null) || status=$?
  [ "$status" -eq 0 ] && [ -s "$named/graph"$'\xc3\xa9'".asc" ]
}
check "the installed zentra finds a LOGS directory and names a graph with letters beyond ASCII" names_ok

owners_ok() {
  # Root's night against a board of another user's, every attack of that
  # user's and a race beside a thousand runs; and root's own board, which
  # the run touches only while no one else can change the way to a file.
  python3 -B "$top/tests/fault_matrix/fault_matrix.py" --owners /usr/bin/zentra /usr/bin/zentra-view \
    >"$board/owners.txt" 2>&1
  local status=$?
  tail -n 3 "$board/owners.txt"
  return "$status"
}
check "the installed programs, run by root, reach no file of root's through the board's user" owners_ok

# Two boards' timers, enabled as an operator does; with no systemd running
# systemctl only makes the links.
instances=()
for directory in "$board" "$board/foreign"; do
  instances+=("zentra@$(systemd-escape --path "$directory").timer")
done
# Every link to an instance, in every .wants directory.
zentra_links() {
  find /etc/systemd/system -name 'zentra@*' | wc -l
}
systemctl enable "${instances[@]}" >/dev/null 2>&1 || true
check "systemctl enable linked both boards' timers" test "$(zentra_links)" -eq 2
dpkg -i "$package" >/dev/null
check "an upgrade keeps the enabled timers" test "$(zentra_links)" -eq 2
dpkg -r zentra >/dev/null
check "dpkg -r left no link to a zentra@ unit in /etc/systemd/system" test "$(zentra_links)" -eq 0
check "dpkg -r removed the programs, man pages, units and documents" \
  sh -c '! [ -e /usr/bin/zentra ] && ! [ -e /usr/bin/zentra-view ] && ! [ -e /usr/share/man/man1/zentra.1.gz ] &&
    ! [ -e /usr/lib/systemd/system/zentra@.timer ] && ! [ -e /usr/share/doc/zentra ]'
finish
