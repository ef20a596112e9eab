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
class CallEcho final : public LinePieces {
 public:
  explicit CallEcho(OutputChannel& console) : console_(console) {}
  void take(std::string_view piece, bool last) override {
    // The call starts a line, where the fit rule has nothing to do.
    LineEnds ends{.before = !midLine_, .after = last};
    midLine_ = !last;
    console_.writeRaw(piece, ends);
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

// The bytes of `text`, at least as many as `room` holds: the text's own
// where it is that long, else a copy in `room` filled out with blanks.
inline const char* filledOut(std::string_view text, std::span<char> room) {
  if (text.size() >= room.size())
    return text.data();
  std::fill(std::copy(text.begin(), text.end(), room.begin()), room.end(), ' ');
  return room.data();
}

// An hour or a minute is two bytes, whose value always lies inside what an
// int holds; a whole one needs no rounding.
inline int clockPart(const char* text) {
  std::string_view part(text, 2);
  int whole = shortWholeValue(part);
  return whole >= 0 ? whole : static_cast<int>(roundHalfEven(numericValueOfAnyForm(part)));
}

// `time` holds at least two bytes, of which the first `length` are the
// time's text and the rest blanks. Blanks are passed over wherever they
// stand, so a text of one byte or none reads as its two bytes do.
inline ClockTime clockOf(const char* time, size_t length) {
  return {clockPart(time), clockPart(time + std::max<size_t>(length, 2) - 2)};
}

// A field that the line cuts short reads as though blanks filled it out,
// since blanks are passed over wherever they stand; only a time's minute,
// taken from the end of its text, needs to know where the text ends. So
// every field is read at its full width, from the line itself where it is
// long enough, as nearly every line is, else from a copy filled out with
// blanks, and the compiler sees a fixed number of bytes in each.
inline void readRecord(std::string_view line, LogonRecord& record) {
  std::array<char, kLastFieldColumn> room;
  const char* columns = line.data();
  size_t timeOnLength = kTimeOnColumns.width;
  size_t timeOffLength = kTimeOffColumns.width;
  if (line.size() < kLastFieldColumn) {
    columns = filledOut(line, room);
    timeOnLength = fieldOf(line, kTimeOnColumns).size();
    timeOffLength = fieldOf(line, kTimeOffColumns).size();
  }
  auto at = [columns](FieldColumns field) { return columns + field.firstColumn - 1; };
  auto value = [&](FieldColumns field) {
    return numericValue(std::string_view(at(field), field.width));
  };
  record.timeOn = clockOf(at(kTimeOnColumns), timeOnLength);
  record.timeOff = clockOf(at(kTimeOffColumns), timeOffLength);
  record.minutes = value(kMinutesColumns);
  record.messagesRead = value(kReadColumns);
  record.messagesPosted = value(kPostedColumns);
  record.uploads = value(kUploadColumns);
  record.downloads = value(kDownloadColumns);
}

/// Cuts a call straight into its place in the piece, keeping of a long
/// line only the columns its fields are cut from.
class RecordColumns final : public LinePieces {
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
  return {fieldOf(line, kTimeOnColumns),  fieldOf(line, kTimeOffColumns),
          fieldOf(line, kMinutesColumns), fieldOf(line, kReadColumns),
          fieldOf(line, kPostedColumns),  fieldOf(line, kUploadColumns),
          fieldOf(line, kDownloadColumns)};
}

ClockTime clockTime(std::string_view timeText) {
  std::array<char, 2> room;
  return clockOf(filledOut(timeText, room), timeText.size());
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
  TextLineReader list = openLinesForReading(listName);
  for (int64_t left = count; left > 0; left -= static_cast<int64_t>(kMaxLogons)) {
    std::span<LogonRecord> held(piece.data(), std::min(kMaxLogons, static_cast<size_t>(left)));
    for (LogonRecord& call : held) {
      RecordColumns columns(call);
      if (!list.readLineInto(columns))
        throw Failure(message::kInputPastEnd, list.name());
    }
    calls.take(held);
  }
  return count;
}

}  // namespace zentra
