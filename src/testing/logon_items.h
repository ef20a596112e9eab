#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logon/logon_list.h"

namespace zentra {

/// A logon-list item whose time and count columns hold the given texts,
/// blanks elsewhere.
inline std::string logonItem(std::string_view on, std::string_view off,
                             std::string_view minutes = "", std::string_view read = "",
                             std::string_view posted = "", std::string_view uploads = "",
                             std::string_view downloads = "") {
  auto place = [](std::string& line, size_t column, std::string_view text, size_t width) {
    std::string field(text);
    field.resize(width, ' ');
    line.replace(column - 1, width, field);
  };
  std::string line(71, ' ');
  place(line, 39, on, 5);
  place(line, 45, off, 5);
  place(line, 51, minutes, 3);
  place(line, 54, read, 3);
  place(line, 57, posted, 3);
  place(line, 66, uploads, 3);
  place(line, 69, downloads, 3);
  return line;
}

/// The calls of a list of those items.
inline std::vector<LogonRecord> callsOf(const std::vector<std::string>& items) {
  std::vector<LogonRecord> calls;
  for (const std::string& i : items)
    calls.push_back(cutRecord(i));
  return calls;
}

}  // namespace zentra
