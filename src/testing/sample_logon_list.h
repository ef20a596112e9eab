#pragma once

// Logon lists as a busy board writes them, for the benchmarks.

#include <cstdint>
#include <cstdio>
#include <string>

namespace zentra {

/// One call as a board appends it: alias in 25 columns, node, connection
/// type, times on and off at columns 39 and 45, minutes and six counters.
/// Every fiftieth alias holds a comma, which the item rules would take for
/// two items.
inline std::string sampleLogonLine(uint32_t n) {
  static const char* const kNames[] = {"Ann Example", "Bob Sample",   "Carol Tester",
                                       "Dave Sysop",  "Eve Nightowl", "Frank Modem",
                                       "Ivy Lurker",  "Kim Poster",   "Mo Zmodem"};
  static const char* const kKinds[] = {"28800", "14400", "Local", "V.34", "ISDN", "Telnet"};
  // A cheap scramble so that neighbouring calls differ.
  uint32_t r = n * 2654435761u;
  int on = static_cast<int>(r % 1440);
  int minutes = static_cast<int>((r >> 11) % 90) + 1;
  int off = (on + minutes) % 1440;
  std::string alias = n % 50 == 0 ? "Smith, " : "";
  alias += kNames[(r >> 7) % 9];
  char line[96];
  std::snprintf(line, sizeof line,
                "%-25.25s %2u %-8s %02d:%02d %02d:%02d %3d%3u%3u%3u%3u%3u%3u\r\n", alias.c_str(),
                (r >> 3) % 16 + 1, kKinds[(r >> 5) % 6], on / 60, on % 60, off / 60, off % 60,
                minutes, (r >> 13) % 20, (r >> 17) % 5, (r >> 19) % 3, (r >> 21) % 3, (r >> 23) % 4,
                (r >> 25) % 9);
  return line;
}

/// A list of `lines` calls.
inline std::string sampleLogonList(uint32_t lines) {
  std::string list;
  list.reserve(static_cast<size_t>(lines) * 73);
  for (uint32_t n = 0; n < lines; ++n)
    list += sampleLogonLine(n);
  return list;
}

}  // namespace zentra
