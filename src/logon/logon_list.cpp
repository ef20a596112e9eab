#include "logon/logon_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/failure.h"
#include "textio/line_reader.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

/// Echoes a call on a line of its own after an empty one, a long one
/// piece by piece as it is read.
class CallEcho : public LinePieces {
 public:
  explicit CallEcho(OutputChannel& console) : console_(console) {}
  void take(std::string_view piece, bool last) override {
    if (first_)
      console_.endLine();
    first_ = false;
    // The call starts a line, where the fit rule has nothing to do.
    console_.writeRaw(piece);
    if (last)
      console_.endLine();
  }

 private:
  OutputChannel& console_;
  bool first_ = true;
};

/// Cuts the record straight into its place in the table, keeping of a long
/// line only the columns the record is cut from.
class RecordColumns : public LinePieces {
 public:
  explicit RecordColumns(LogonRecord& record) : record_(record) {}
  void take(std::string_view piece, bool last) override {
    if (held_ == 0 && last) {
      record_ = LogonRecord::fromItem(piece);
      return;
    }
    size_t n = std::min(piece.size(), LogonRecord::kLastColumn - held_);
    if (n > 0)
      std::memcpy(columns_.data() + held_, piece.data(), n);
    held_ += n;
    if (last)
      record_ = LogonRecord::fromItem(std::string_view(columns_.data(), held_));
  }

 private:
  LogonRecord& record_;
  std::array<char, LogonRecord::kLastColumn> columns_;
  size_t held_ = 0;
};

}  // namespace

LogonRecord LogonRecord::fromItem(std::string_view item) {
  // The fields lie one after another in `text_`, and the last one ends the
  // columns looked at.
  static_assert([] {
    size_t offset = 0;
    for (size_t i = 0; i < kFieldCount; ++i) {
      if (kOffsets[i] != offset)
        return false;
      offset += kWidths[i];
    }
    return offset == kTextBytes && kFirstColumns.back() + kWidths.back() - 1 == kLastColumn;
  }());
  LogonRecord record;
  record.seen_ = static_cast<uint8_t>(std::min(item.size(), kLastColumn));
  if (item.size() >= kLastColumn) {
    // The usual item holds every field whole: four runs of columns, 39-43,
    // 45-49, 51-59 and 66-71, copied straight in.
    std::memcpy(record.text_.data() + kOffsets[0], item.data() + 38, 5);
    std::memcpy(record.text_.data() + kOffsets[1], item.data() + 44, 5);
    std::memcpy(record.text_.data() + kOffsets[2], item.data() + 50, 9);
    std::memcpy(record.text_.data() + kOffsets[5], item.data() + 65, 6);
    return record;
  }
  for (size_t i = 0; i < kFieldCount; ++i) {
    size_t start = kFirstColumns[i] - 1;
    if (item.size() <= start)
      break;
    std::string_view text = item.substr(start, kWidths[i]);
    std::memcpy(record.text_.data() + kOffsets[i], text.data(), text.size());
  }
  return record;
}

LogonTable readLogonList(OutputChannel& console, std::string_view listName) {
  int64_t count = 0;
  {
    TextLineReader list = openLinesForReading(listName);
    while (true) {
      CallEcho echo(console);
      if (!list.readLineInto(echo))
        break;
      // The count is printed and totalled as a 32-bit number.
      if (++count > INT32_MAX)
        throw Failure(message::kOverflow, "the total of calls");
    }
  }
  console.endLine();
  console.printText("total logons:");
  console.printNumber(count);
  console.endLine();

  LogonTable table;
  table.records.reserve(static_cast<size_t>(count));
  // The list may have changed between the passes; a shorter one cannot
  // fill the records the count promised.
  TextLineReader list = openLinesForReading(listName);
  for (int64_t k = 0; k < count; ++k) {
    RecordColumns columns(table.records.emplace_back());
    if (!list.readLineInto(columns))
      throw Failure(message::kInputPastEnd, list.name());
  }
  return table;
}

}  // namespace zentra
