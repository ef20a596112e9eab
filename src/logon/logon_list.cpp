#include "logon/logon_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "logon/yesterday_date.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "textio/line_reader.h"
#include "textio/numeric_value.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

/// Echoes each call on a line of its own after an empty one, a long one
/// piece by piece as it is read.
class CallEcho : public LinePieces {
 public:
  explicit CallEcho(OutputChannel& console) : console_(console) {}
  void take(std::string_view piece, bool last) override {
    if (!midLine_)
      console_.endLine();
    midLine_ = !last;
    // The call starts a line, where the fit rule has nothing to do.
    if (last)
      console_.writeRawLine(piece);
    else
      console_.writeRaw(piece);
  }

 private:
  OutputChannel& console_;
  bool midLine_ = false;
};

// A line that ends before a field's first column leaves it empty.
inline std::string_view fieldOf(std::string_view line, FieldColumns columns) {
  size_t start = std::min(columns.firstColumn - 1, line.size());
  return {line.data() + start, std::min(columns.width, line.size() - start)};
}

inline LogonFields fieldsOf(std::string_view line) {
  return {fieldOf(line, kTimeOnColumns),  fieldOf(line, kTimeOffColumns),
          fieldOf(line, kMinutesColumns), fieldOf(line, kReadColumns),
          fieldOf(line, kPostedColumns),  fieldOf(line, kUploadColumns),
          fieldOf(line, kDownloadColumns)};
}

// An hour or a minute is two bytes at most, whose value always lies inside
// what an int holds; a whole one needs no rounding.
inline int clockPart(std::string_view text) {
  int whole = shortWholeValue(text);
  return whole >= 0 ? whole : static_cast<int>(roundHalfEven(numericValueOfAnyForm(text)));
}

inline ClockTime clockOf(std::string_view timeText) {
  std::string_view minuteText =
      timeText.size() < 2 ? timeText : timeText.substr(timeText.size() - 2);
  return {clockPart(timeText.substr(0, 2)), clockPart(minuteText)};
}

// Each field is cut and read in turn, so that the compiler sees the whole
// record and no field's text is kept on its way to becoming a number.
inline void readRecord(std::string_view line, LogonRecord& record) {
  record.timeOn = clockOf(fieldOf(line, kTimeOnColumns));
  record.timeOff = clockOf(fieldOf(line, kTimeOffColumns));
  record.minutes = numericValue(fieldOf(line, kMinutesColumns));
  record.messagesRead = numericValue(fieldOf(line, kReadColumns));
  record.messagesPosted = numericValue(fieldOf(line, kPostedColumns));
  record.uploads = numericValue(fieldOf(line, kUploadColumns));
  record.downloads = numericValue(fieldOf(line, kDownloadColumns));
}

/// Cuts a call straight into its place in the piece, keeping of a long
/// line only the columns its fields are cut from.
class RecordColumns : public LinePieces {
 public:
  explicit RecordColumns(LogonRecord& record) : record_(record) {}
  void take(std::string_view piece, bool last) override {
    if (held_ == 0 && last) {
      readRecord(piece, record_);
      return;
    }
    size_t n = std::min(piece.size(), kLastFieldColumn - held_);
    std::copy_n(piece.data(), n, columns_.data() + held_);
    held_ += n;
    if (last)
      readRecord(std::string_view(columns_.data(), held_), record_);
  }

 private:
  LogonRecord& record_;
  std::array<char, kLastFieldColumn> columns_;
  size_t held_ = 0;
};

}  // namespace

LogonFields cutFields(std::string_view line) {
  return fieldsOf(line);
}

ClockTime clockTime(std::string_view timeText) {
  return clockOf(timeText);
}

LogonRecord cutRecord(std::string_view line) {
  LogonRecord record;
  readRecord(line, record);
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
    CallEcho echo(console);
    while (list.readLineInto(echo)) {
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
  std::vector<LogonRecord> piece(kMaxLogons);
  size_t held = 0;
  TextLineReader list = openLinesForReading(listName);
  for (int64_t k = 0; k < count; ++k) {
    RecordColumns columns(piece[held]);
    if (!list.readLineInto(columns))
      throw Failure(message::kInputPastEnd, list.name());
    if (++held == kMaxLogons || k + 1 == count) {
      calls.take(std::span(piece).first(held));
      held = 0;
    }
  }
  return count;
}

}  // namespace zentra
