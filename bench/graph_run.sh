#!/usr/bin/env bash
# Times whole graph runs of the built program and prints each figure as a
# ratio against its budget:
#   - a million calls against `cat LIST LIST` and against a program that
#     only reads the list twice with memchr (bench/read_twice.c), as the
#     program once did;
#   - a realistic day of a million calls (quiet night hours, a busy
#     evening, a few long calls) against the same number spread evenly;
#   - peak memory for a million and five million calls, 100 MB of two-byte
#     lines, one 50 MB line of blanks and tabs, and a pipe whose line is led
#     by 4 MiB of blanks;
#   - a 300-call day with its board on tmpfs against /bin/true;
#   - the week: seven lists of 100,000 calls against the same day alone,
#     and peak memory for seven lists of each kind above.
#
# Usage: bench/graph_run.sh [--binary PATH] [--runs N]
#   --binary PATH  the program to time (default: build/zentra in this tree)
#   --runs N       timed runs per measurement; the median is reported (default 9)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
. "$repo/scripts/output-cap.sh"
binary="$repo/build/zentra"
runs=9

while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --binary=*) binary=${1#*=}; shift ;;
    --runs) runs=$2; shift 2 ;;
    --runs=*) runs=${1#*=}; shift ;;
    -h|--help) sed -n '2,18p' "$0"; exit 0 ;;
    *) echo "unknown option: $1" >&2; exit 2 ;;
  esac
done

case "$binary" in
  /*) ;;
  *) binary="$PWD/$binary" ;;
esac
if [ ! -x "$binary" ]; then
  echo "no program at $binary; build it first (cmake -S . -B build && cmake --build build)" >&2
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "peak memory needs /usr/bin/time: install the Debian package time" >&2
  exit 1
fi

scratch=$(mktemp -d)
# The small day runs from memory, as a board's RAM disk would serve it.
tmpfs_scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch" "$tmpfs_scratch"' EXIT
# Yesterday by the local calendar, as the program itself works it out.
list_name="$(date -d yesterday +%m%d%y).lol"

floor="$scratch/read_twice"
cc -O2 -o "$floor" "$repo/bench/read_twice.c"

# Makes a board under $1 named $2 whose list is filled by the rest of the
# command line, and prints its directory.
make_board() {
  local board="$1/board-$2"
  shift 2
  mkdir -p "$board/logs"
  "$@" >"$board/logs/$list_name"
  logs=$board/logs awk 'NR == 2 { printf "%s\r\n", ENVIRON["logs"]; next } { print }' \
    "$repo/sample/zentra.dat" >"$board/zentra.dat"
  echo "$board"
}

calls() { awk -v items="$1" -v day="$2" -f "$repo/bench/logon_list.awk"; }
repeated() { for ((k = 0; k < $1; k++)); do cat "$2"; done; }
two_byte_lines() { yes x | head -c 100000000; }
blanks_and_tabs_line() { yes $' \t' | tr -d '\n' | head -c 50000000; printf '\r\n'; }

# Wall time in seconds of one run of the command, taken with the shell's
# own clock so that every command pays the same start-up.
time_once() {
  local start end
  start=$EPOCHREALTIME
  "$@" >/dev/null
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }'
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

# Times the commands in turns, `count` runs each, so that a busy machine
# slows all alike; the commands are given as strings and run in the
# current directory. Sets `medians` to their median times, in order.
time_in_turns() {
  local count=$1
  shift
  local -a samples
  local i c
  for ((c = 0; c < $#; c++)); do samples[c]=""; done
  for ((i = 0; i < count; i++)); do
    c=0
    for command in "$@"; do
      # shellcheck disable=SC2086
      samples[c]+=" $(time_once $command)"
      c=$((c + 1))
    done
  done
  medians=()
  for ((c = 0; c < $#; c++)); do
    # shellcheck disable=SC2086
    medians+=("$(median ${samples[c]})")
  done
}

peak_rss_mib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null |
    awk -F': ' '/Maximum resident set size/ { printf "%.1f", $2 / 1024 }'
}

check_run() {
  if ! capped "$binary" / >/dev/null || [ ! -s graph.asc ]; then
    echo "the program failed in $PWD" >&2
    exit 1
  fi
}

# Runs a command in another directory; time_once runs it in a subshell.
run_in() { cd "$1" && shift && "$@"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "met" : "NOT MET") }'; }
# One budget line: what, the figure, its limit and the unit of both.
report() { printf '  %-44s %8s  (<= %s%s: %s)\n' "$1" "$2$4" "$3" "$4" "$(verdict "$2" "$3")"; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }

echo "program: $binary"
echo "runs per figure: $runs (median)"
echo

even=$(make_board "$scratch" even calls 1000000 even)
realistic=$(make_board "$scratch" realistic calls 1000000 realistic)
list="$even/logs/$list_name"
# Each run replaces its graph whole and syncs it first; with the lists just
# written still on their way to the disk, that sync would wait for them and
# time the disk, not the program.
sync
cd "$even"
check_run
time_in_turns "$runs" "$binary /" "cat $list $list" "$floor $list"
even_s=${medians[0]}
echo "1,000,000 calls, $(stat -c %s "$list") bytes: run $(ms "$even_s"), cat twice $(ms "${medians[1]}"), memchr twice $(ms "${medians[2]}")"
report "1M calls / cat LIST LIST" "$(ratio "$even_s" "${medians[1]}")" 4 x
report "1M calls / memchr floor" "$(ratio "$even_s" "${medians[2]}")" 2.5 x

cd "$realistic"
check_run
time_in_turns "$runs" "run_in $realistic $binary /" "run_in $even $binary /"
echo "realistic day: run $(ms "${medians[0]}"), even day $(ms "${medians[1]}")"
report "realistic / even" "$(ratio "${medians[0]}" "${medians[1]}")" 1.2 x

echo
echo "peak memory:"
cd "$scratch"
five=$(make_board "$scratch" five repeated 5 "$list")
two=$(make_board "$scratch" two-byte two_byte_lines)
blanks=$(make_board "$scratch" blanks blanks_and_tabs_line)
for board in "$even:1M calls" "$five:5M calls" "$two:100 MB of two-byte lines" \
  "$blanks:one 50 MB line of blanks and tabs"; do
  cd "${board%%:*}"
  check_run
  report "${board#*:}" "$(peak_rss_mib "$binary" /)" 8 " MiB"
done
# A pipe cannot be read again from a line's start, so the blanks that lead
# a line are held there, up to 4 MiB: the most any list makes it hold.
pipe=$(make_board "$scratch" pipe true)
rm "$pipe/logs/$list_name"
mkfifo "$pipe/logs/$list_name"
cd "$pipe"
{ head -c 4194304 /dev/zero | tr '\0' ' '; printf 'x\r\n'; } >"$pipe/logs/$list_name" &
# A build that opens the list a second time waits there for a writer that
# never comes: it is stopped after a minute and reported.
pipe_mib=$(peak_rss_mib timeout 60 "$binary" /) || true
if [ -s graph.asc ]; then
  report "a pipe, one line led by 4 MiB of blanks" "$pipe_mib" 8 " MiB"
else
  printf '  %-44s %8s  (<= 8 MiB: NOT MET)\n' "a pipe, one line led by 4 MiB of blanks" "no end"
fi
wait

# The week's six earlier lists, as links to the board's own list, so that
# seven lists cost the disk one.
add_week() {
  local board=$1 k
  for k in 2 3 4 5 6 7; do
    ln -f "$board/logs/$list_name" "$board/logs/$(date -d "$k days ago" +%m%d%y).lol"
  done
}

check_week() {
  if ! "$binary" / --week week.asc >/dev/null || [ ! -s week.asc ]; then
    echo "the program failed to draw the week in $PWD" >&2
    exit 1
  fi
}

echo
echo "the week:"
week=$(make_board "$scratch" week calls 100000 even)
add_week "$week"
sync
cd "$week"
check_week
time_in_turns "$runs" "$binary / --week week.asc" "$binary /"
echo "seven lists of 100,000 calls: week $(ms "${medians[0]}"), the day alone $(ms "${medians[1]}")"
report "week of 7 x 100,000 / the day alone" "$(ratio "${medians[0]}" "${medians[1]}")" 8 x
for board in "$even:7 x 1M calls" "$two:7 x 100 MB of two-byte lines" \
  "$blanks:7 x one 50 MB line of blanks and tabs"; do
  add_week "${board%%:*}"
  cd "${board%%:*}"
  check_week
  report "${board#*:}" "$(peak_rss_mib "$binary" / --week week.asc)" 8 " MiB"
done

echo
day=$(make_board "$tmpfs_scratch" day calls 300 realistic)
cd "$day"
check_run
time_in_turns $((runs * 5)) "$binary /" /bin/true
echo "300-call day on $(df --output=fstype . | tail -1): run $(ms "${medians[0]}"), /bin/true $(ms "${medians[1]}")"
report "300-call day / /bin/true" "$(ratio "${medians[0]}" "${medians[1]}")" 3 x
