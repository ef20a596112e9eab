#!/usr/bin/env bash
# Times whole graph runs of the built program on generated logon lists of
# 1,000, 100,000 and 1,000,000 items, against the cost of reading each list
# twice with cat, and a normal day of 300 items against /bin/true.
#
# Usage: bench/graph_run.sh [--binary PATH] [--runs N]
#   --binary PATH  the program to time (default: build/zentra in this tree)
#   --runs N       timed runs per measurement; the median is reported (default 9)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
binary="$repo/build/zentra"
runs=9

while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --binary=*) binary=${1#*=}; shift ;;
    --runs) runs=$2; shift 2 ;;
    --runs=*) runs=${1#*=}; shift ;;
    -h|--help) sed -n '2,9p' "$0"; exit 0 ;;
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
trap 'rm -rf "$scratch"' EXIT
# Yesterday by the local calendar, as the program itself works it out.
list_name="$(date -d yesterday +%m%d%y).lol"

# Writes a list of exactly $2 calls to $1, one a line as a board appends
# it, now and then with a comma in the alias.
generate_list() {
  awk -v items="$2" 'BEGIN {
    srand(1994)
    split("Ann Example|Bob Sample|Carol Tester|Dave the Sysop|Eve Night Owl|" \
          "Frank Modem|Grace Hopper Fan|Hal 9000|Ivy Lurker|Jack Downloader|" \
          "Kim Poster|Lee Reader|Mo Zmodem|Nat Ansi|Olga Doors", names, "|")
    split("28800|14400|9600|2400|Local|V.34|ISDN|Telnet", kinds, "|")
    for (made = 0; made < items; made++) {
      name = names[int(rand() * 15) + 1]
      if (rand() < 0.02)
        name = "Smith, " name
      on = int(rand() * 1440)
      minutes = int(rand() * 90) + 1
      off = (on + minutes) % 1440
      line = sprintf("%-25s %2d %-8s %02d:%02d %02d:%02d %3d", substr(name, 1, 25),
                     int(rand() * 16) + 1, kinds[int(rand() * 8) + 1],
                     int(on / 60), on % 60, int(off / 60), off % 60, minutes)
      # Older boards print the counters as %3d, newer ones as a blank and
      # two digits; both land in the same columns.
      format = rand() < 0.5 ? "%3d" : " %02d"
      for (k = 0; k < 6; k++)
        line = line sprintf(format, int(rand() * 20))
      printf "%s\r\n", line
    }
  }' >"$1"
}

make_board() {
  local board="$scratch/board-$1"
  mkdir -p "$board/logs"
  generate_list "$board/logs/$list_name" "$1"
  printf '%s\r\n' "c:" "$board/logs" "graph.asc" white yellow "light cyan" blue \
    "light green" cyan "light red" black black black black black black black \
    >"$board/zentra.dat"
  echo "$board"
}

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

# Times the program and a reference command in turns, `count` runs each, so
# that a busy machine slows both alike; sets program_s and reference_s to
# the medians.
time_against() {
  local count=$1
  shift
  local program=() reference=()
  for ((i = 0; i < count; i++)); do
    program+=("$(time_once "$binary" /)")
    reference+=("$(time_once "$@")")
  done
  program_s=$(median "${program[@]}")
  reference_s=$(median "${reference[@]}")
}

peak_rss_kib() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }'
}

check_run() {
  if ! "$binary" / >/dev/null || [ ! -s graph.asc ]; then
    echo "the program failed in $PWD" >&2
    exit 1
  fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v limit="$2" 'BEGIN { print (v <= limit ? "met" : "NOT MET") }'; }

echo "program: $binary"
echo "runs per figure: $runs (median)"
echo
printf '%-10s %11s %9s %14s %9s %14s %8s\n' items bytes "run s" "cat x2 s" "ratio" "peak RSS MiB" ""
declare -A run_time
for size in 1000 100000 1000000; do
  board=$(make_board "$size")
  list="$board/logs/$list_name"
  cd "$board"
  check_run
  time_against "$runs" cat "$list" "$list"
  zentra_s=$program_s
  cat_s=$reference_s
  rss=$(peak_rss_kib "$binary" /)
  run_time[$size]=$zentra_s
  rss_mib=$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')
  note=""
  if [ "$size" = 1000000 ]; then
    note="ratio <= 4: $(verdict "$(ratio "$zentra_s" "$cat_s")" 4);"
    note="$note RSS <= 64 MiB: $(verdict "$rss_mib" 64)"
  fi
  printf '%-10s %11s %9.4f %14.4f %9s %14s   %s\n' "$size" "$(stat -c %s "$list")" \
    "$zentra_s" "$cat_s" "$(ratio "$zentra_s" "$cat_s")" "$rss_mib" "$note"
  cd "$scratch"
done

growth=$(ratio "${run_time[1000000]}" "${run_time[100000]}")
echo
echo "1,000,000 / 100,000 items: $growth (<= 11: $(verdict "$growth" 11))"

board=$(make_board 300)
cd "$board"
check_run
small_runs=$((runs * 5))
time_against "$small_runs" /bin/true
day_s=$program_s
true_s=$reference_s
day_ratio=$(ratio "$day_s" "$true_s")
printf 'normal day, 300 items: %.2f ms, /bin/true %.2f ms, ratio %s (<= 3: %s)\n' \
  "$(awk -v s="$day_s" 'BEGIN { print s * 1000 }')" \
  "$(awk -v s="$true_s" 'BEGIN { print s * 1000 }')" "$day_ratio" "$(verdict "$day_ratio" 3)"
