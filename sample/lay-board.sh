#!/usr/bin/env bash
# Lays out the sample board in DIR: the sample calls filed under yesterday's
# date in DIR/sbbs/data/logs, the six days before it (calls-N.lol, N days
# earlier) beside them, and the sample zentra.dat in DIR, naming that LOGS
# directory the way a board operator types it, with backslashes.
# Usage: sample/lay-board.sh DIR [MMDDYY]   (the day the calls are filed under)
set -euo pipefail
# Whoever runs it, only they may change the board: a night run by root
# refuses files that another user could put in its way.
umask 022
board=$1
day=${2:-$(date -d yesterday +%m%d%y)}
here=$(cd "$(dirname "$0")" && pwd)
logs="$board/sbbs/data/logs"
mkdir -p "$logs"
cp "$here/calls.lol" "$logs/$day.lol"
# A list's name holds two digits of the year: 80 to 99 are 1980 to 1999.
century=20
[ "${day:4:2}" -ge 80 ] && century=19
for n in 1 2 3 4 5 6; do
  earlier=$(date -d "$century${day:4:2}-${day:0:2}-${day:2:2} -$n days" +%m%d%y)
  cp "$here/calls-$n.lol" "$logs/$earlier.lol"
done
logs_path=$(printf '%s' "$logs" | tr / '\\')
# The sample settings with this board's LOGS directory as their second line.
# (from the environment: awk -v would take its backslashes for escapes).
logs=$logs_path awk 'NR == 2 { printf "%s\r\n", ENVIRON["logs"]; next } { print }' \
  "$here/zentra.dat" >"$board/zentra.dat"
