# Writes a logon list of exactly `items` calls, one a line as a board
# appends it, now and then with a comma in the alias.
#
#   awk -v items=N -v day=even      calls start anywhere in the day alike
#   awk -v items=N -v day=realistic a board's day: quiet night hours, a busy
#                                   evening, in order of logon, and a few
#                                   calls that stay on for hours
BEGIN {
  srand(1994)
  split("Ann Example|Bob Sample|Carol Tester|Dave the Sysop|Eve Night Owl|" \
        "Frank Modem|Grace Hopper Fan|Hal 9000|Ivy Lurker|Jack Downloader|" \
        "Kim Poster|Lee Reader|Mo Zmodem|Nat Ansi|Olga Doors", names, "|")
  split("28800|14400|9600|2400|Local|V.34|ISDN|Telnet", kinds, "|")
  if (day == "realistic") {
    # Relative traffic by hour, midnight first: nobody between three and
    # six, little before eight, most of it between six and eleven at night.
    split("4 2 1 0 0 0 1 2 4 5 6 6 7 6 6 7 8 10 14 18 20 20 16 8", weight, " ")
    total = 0
    for (h = 1; h <= 24; h++)
      total += weight[h]
    made = 0
    for (minute = 0; minute < 1440; minute++) {
      share += items * weight[int(minute / 60) + 1] / 60 / total
      for (; made < int(share + 0.5) && made < items; made++)
        call(minute, minute >= 480 && rand() < 0.01 ? 120 + int(rand() * 360) : int(rand() * 30) + 1)
    }
    for (; made < items; made++)
      call(1439, 1)
  } else {
    for (made = 0; made < items; made++)
      call(int(rand() * 1440), int(rand() * 90) + 1)
  }
}

function call(on, minutes,    name, off, line, format, k) {
  name = names[int(rand() * 15) + 1]
  if (rand() < 0.02)
    name = "Smith, " name
  off = (on + minutes) % 1440
  line = sprintf("%-25s %2d %-8s %02d:%02d %02d:%02d %3d", substr(name, 1, 25),
                 int(rand() * 16) + 1, kinds[int(rand() * 8) + 1],
                 int(on / 60), on % 60, int(off / 60), off % 60, minutes % 1000)
  # Older boards print the counters as %3d, newer ones as a blank and two
  # digits; both land in the same columns.
  format = rand() < 0.5 ? "%3d" : " %02d"
  for (k = 0; k < 6; k++)
    line = line sprintf(format, int(rand() * 20))
  printf "%s\r\n", line
}
