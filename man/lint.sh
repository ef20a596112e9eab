#!/bin/sh
# Fails when a man page draws any complaint from mandoc or groff.
# Usage: man/lint.sh PAGE...
status=0
for page in "$@"; do
  complaints=$( { mandoc -T lint "$page" 2>&1 || true; groff -ww -z -man "$page" 2>&1; } )
  if [ -n "$complaints" ]; then
    printf '%s\n' "$complaints"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "man pages: no warnings"
exit "$status"
