#!/bin/sh
# Fails when a manual page made for one system speaks of what only the
# other has, or leaves out what its own operator needs: the Windows pages
# go into the zip, the Linux pages into the package.
# Usage: man/system_check.sh LINUX_DIR WINDOWS_DIR
set -eu
linux=$1
windows=$2
status=0

# The page as it reads, each paragraph on a line of its own.
text() {
  mandoc -T ascii -O width=1000 "$1" | col -b
}
# lacks PAGE WORDS...: none of WORDS (extended patterns, any case) shows.
lacks() {
  shown=$1
  shift
  for words in "$@"; do
    if text "$shown" | grep -qiE -e "$words"; then
      echo "$shown: speaks of \"$words\":" \
        "$(text "$shown" | grep -oiE -e ".{0,40}$words.{0,40}" | head -n 1)"
      status=1
    fi
  done
}
# has PAGE WORDS...: each of WORDS shows.
has() {
  shown=$1
  shift
  for words in "$@"; do
    if ! text "$shown" | grep -qiE -e "$words"; then
      echo "$shown: says nothing of \"$words\""
      status=1
    fi
  done
}

for page in zentra zentra-view; do
  lacks "$windows/$page.1" cron systemd systemctl SIGTSTP SIGKILL SIGTERM SIGHUP TERM=dumb \
    umask 'foreground job' 'in the background' '\(fg\)' /usr/ /dev/ 'symbolic link' sticky \
    "root's" 'ssh ' 'less -R' 'ansilove -'
  lacks "$linux/$page.1" 'Task Scheduler' schtasks 'Command Prompt' 'console window' '\.exe' \
    'zentra(-view)?\.html' 'such as NUL' Notepad 'README\.txt'
done
has "$windows/zentra.1" 'Task Scheduler' 'console window' '30 seconds' '/\?' 'night\.log' '/ru'
has "$linux/zentra.1" cron systemd SIGTSTP TERM=dumb
has "$windows/zentra-view.1" '/\?' '--html and --ans'
has "$linux/zentra-view.1" '--png picture' ansilove
[ "$status" -eq 0 ] && echo "man pages: each system's pages are its own"
exit "$status"
