#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table_memory.h"

namespace zentra {

class OutputChannel;

/// The seven fields cut from fixed columns of a logon-list line.
enum class LogonField { timeOn, timeOff, minutes, read, posted, uploads, downloads };

/// One call: its seven fields in one small block, with no heap string of
/// its own, because a damaged list can hold millions of calls.
class LogonRecord {
 public:
  /// Cuts the fields out of a call's text, `item`: a field starting past
  /// its end is empty, one that it ends inside holds what there is.
  static LogonRecord fromItem(std::string_view item);

  std::string_view field(LogonField which) const {
    size_t i = static_cast<size_t>(which);
    // Nearly every item is whole, and code that knows the width can take a
    // shorter way.
    if (seen_ == kLastColumn)
      return std::string_view(text_.data() + kOffsets[i], kWidths[i]);
    size_t start = kFirstColumns[i] - 1;
    size_t length = seen_ <= start ? 0 : std::min<size_t>(seen_ - start, kWidths[i]);
    return std::string_view(text_.data() + kOffsets[i], length);
  }
  std::string_view timeOn() const { return field(LogonField::timeOn); }
  std::string_view timeOff() const { return field(LogonField::timeOff); }
  std::string_view minutesText() const { return field(LogonField::minutes); }
  std::string_view readText() const { return field(LogonField::read); }
  std::string_view postedText() const { return field(LogonField::posted); }
  std::string_view uploadText() const { return field(LogonField::uploads); }
  std::string_view downloadText() const { return field(LogonField::downloads); }

  static constexpr size_t kFieldCount = 7;
  /// The item's column (counted from 1) where each field starts, and its
  /// width; the last field ends at column 71.
  static constexpr std::array<uint8_t, kFieldCount> kFirstColumns = {39, 45, 51, 54, 57, 66, 69};
  static constexpr std::array<uint8_t, kFieldCount> kWidths = {5, 5, 3, 3, 3, 3, 3};
  static constexpr size_t kLastColumn = 71;

 private:
  static constexpr size_t kTextBytes = 25;
  /// Where each field starts in `text_`: the fields one after another.
  static constexpr std::array<uint8_t, kFieldCount> kOffsets = {0, 5, 10, 13, 16, 19, 22};
  std::array<char, kTextBytes> text_{};
  /// How many columns of the item there were, at most 71: every field's
  /// length follows from it, so one byte holds all seven lengths.
  uint8_t seen_ = 0;
};

/// Every call of the day, in the order of the list.
struct LogonTable {
  std::vector<LogonRecord, TableAllocator<LogonRecord>> records;
  int64_t logonCount() const { return static_cast<int64_t>(records.size()); }
};

/// Echoes and counts the calls of the list named `listName`, one a line
/// (see TextLineReader), prints the total line, then reads the list again
/// into the table.
LogonTable readLogonList(OutputChannel& console, std::string_view listName);

}  // namespace zentra
