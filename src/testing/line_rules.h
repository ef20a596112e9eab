#pragma once

// The rules for reading a logon list by lines once more, taken literally
// and in their order over the whole file, with no blocks and no state: the
// reader is held to this second reading.

#include <string>
#include <string_view>
#include <vector>

namespace zentra {

/// The lines of `file` that are calls, each as the reader must deliver it.
inline std::vector<std::string> callLinesByTheRules(std::string_view file) {
  // The data ends at the first 0x1A; NULs count for nothing.
  std::string data(file.substr(0, file.find('\x1a')));
  std::erase(data, '\0');
  std::vector<std::string> calls;
  size_t at = 0;
  while (at < data.size()) {
    // CR LF, a lone CR and a lone LF each end a line, pairing from the left.
    size_t end = data.find_first_of("\r\n", at);
    std::string line = data.substr(at, end - at);
    if (end == std::string::npos)
      at = data.size();
    else if (data.compare(end, 2, "\r\n") == 0)
      at = end + 2;
    else
      at = end + 1;
    // Blanks and tabs alone make no call; a call loses its trailing blanks.
    if (line.find_first_not_of(" \t") == std::string::npos)
      continue;
    line.erase(line.find_last_not_of(' ') + 1);
    calls.push_back(line);
  }
  return calls;
}

}  // namespace zentra
