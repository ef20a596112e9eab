#include "logon/logon_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "logon/yesterday_date.h"
#include "platform/failure.h"
#include "platform/file_names.h"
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

/// Keeps of a call's line only the columns its fields are cut from.
class RecordColumns : public LinePieces {
 public:
  void take(std::string_view piece, bool last) override {
    if (held_ == 0 && last) {
      record = cutRecord(piece);
      return;
    }
    size_t n = std::min(piece.size(), kLastFieldColumn - held_);
    std::copy_n(piece.data(), n, columns_.data() + held_);
    held_ += n;
    if (last)
      record = cutRecord(std::string_view(columns_.data(), held_));
  }

  LogonRecord record;

 private:
  std::array<char, kLastFieldColumn> columns_;
  size_t held_ = 0;
};

}  // namespace

// Every field is copied at the widest width from columns padded with
// blanks, so that each copy is of a size known while compiling.
LogonRecord cutRecord(std::string_view line) {
  std::array<char, kLastFieldColumn + FieldText::kMaxWidth> columns;
  size_t length = std::min(line.size(), kLastFieldColumn);
  std::copy_n(line.data(), length, columns.data());
  std::fill_n(columns.data() + length, columns.size() - length, ' ');
  LogonRecord record;
  for (const FieldColumns& field : kFieldColumns) {
    size_t start = field.firstColumn - 1;
    FieldText& text = record.*field.field;
    std::copy_n(columns.data() + start, FieldText::kMaxWidth, text.bytes.data());
    text.size = static_cast<uint8_t>(length <= start ? 0 : std::min(length - start, field.width));
  }
  return record;
}

std::string logonListName(std::string_view drive, std::string_view logsPath,
                          const YesterdayDate& date) {
  return pathOnDrive(drive, logsPath) + "\\" + date.logKey() + ".lol";
}

int64_t readLogonList(OutputChannel& console, std::string_view listName, CallPieces& calls) {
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

  // The list may have changed between the passes; a shorter one cannot
  // give the calls the count promised, and more are not read.
  std::vector<LogonRecord> piece;
  piece.reserve(kMaxLogons);
  TextLineReader list = openLinesForReading(listName);
  for (int64_t k = 0; k < count; ++k) {
    RecordColumns columns;
    if (!list.readLineInto(columns))
      throw Failure(message::kInputPastEnd, list.name());
    piece.push_back(columns.record);
    if (piece.size() == kMaxLogons || k + 1 == count) {
      calls.take(piece);
      piece.clear();
    }
  }
  return count;
}

}  // namespace zentra
