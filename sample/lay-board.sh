#!/usr/bin/env bash
# Lays out the sample board in DIR: the sample calls filed under yesterday's
# date in DIR/sbbs/data/logs, and a zentra.dat in DIR that names that LOGS
# directory the way a board operator types it, with a drive and backslashes.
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
logs_path=$(printf '%s' "$logs" | tr / '\\')
{
  printf 'c:\r\n%s\r\ngraph.asc\r\n' "$logs_path"
  for colour in white yellow "light cyan" blue "light green" cyan "light red"; do
    printf '%s\r\n' "$colour"
  done
  for _ in 1 2 3 4 5 6 7; do printf 'black\r\n'; done
} >"$board/zentra.dat"
