#include "logon/logon_list.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "logon/yesterday_date.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "textio/line_reader.h"
#include "textio/numeric_value.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

// A line that ends before a field's first column leaves it empty.
std::string_view fieldOf(std::string_view line, FieldColumns columns) {
  size_t start = std::min(columns.firstColumn - 1, line.size());
  return {line.data() + start, std::min(columns.width, line.size() - start)};
}

// An hour or a minute is at most two bytes, whose value always lies inside
// what an int holds.
int clockPart(std::string_view text) {
  return static_cast<int>(roundHalfEven(numericValue(text)));
}

/// A call's line as the reading hands it over: echoed piece by piece on a
/// line of its own after an empty one, so that what was read shows before
/// any failure further on, and cut into its call at its end. Of a long
/// line only the columns the fields are cut from are kept. A list read
/// without a console is not echoed.
class CallLine : public LinePieces {
 public:
  CallLine(OutputChannel* console, CallFold& calls) : console_(console), calls_(calls) {}

  void take(std::string_view piece, bool last) override {
    // The call starts a line, where the fit rule has nothing to do.
    if (console_)
      console_->writeRaw(piece, LineEnds{.before = !midLine_, .after = last});
    midLine_ = !last;
    // A line that comes whole, as nearly every one does, is cut where it
    // lies; only a line in pieces needs its columns kept.
    if (last && held_ == 0) {
      calls_.take(cutRecord(piece));
      return;
    }
    size_t kept = std::min(piece.size(), columns_.size() - held_);
    std::copy_n(piece.begin(), kept, columns_.begin() + held_);
    held_ += kept;
    if (last) {
      calls_.take(cutRecord(std::string_view(columns_.data(), held_)));
      held_ = 0;
    }
  }

 private:
  OutputChannel* console_;
  CallFold& calls_;
  bool midLine_ = false;
  /// The line's first columns, the first `held_` of them so far.
  std::array<char, kLastFieldColumn> columns_{};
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
  std::string_view minute = timeText.size() < 2 ? timeText : timeText.substr(timeText.size() - 2);
  return {clockPart(timeText.substr(0, 2)), clockPart(minute)};
}

LogonRecord cutRecord(std::string_view line) {
  const LogonFields fields = cutFields(line);
  LogonRecord record;
  record.timeOn = clockTime(fields.timeOn);
  record.timeOff = clockTime(fields.timeOff);
  record.minutes = numericValue(fields.minutesText);
  record.messagesRead = numericValue(fields.readText);
  record.messagesPosted = numericValue(fields.postedText);
  record.uploads = numericValue(fields.uploadText);
  record.downloads = numericValue(fields.downloadText);
  return record;
}

std::string logonListName(std::string_view drive, std::string_view logsPath, const DrawnDay& day) {
  return pathOnDrive(drive, logsPath) + "\\" + day.logKey() + ".lol";
}

namespace {

/// Every call of `list`, echoed on `console` unless it is null, to `calls`.
int64_t readCalls(TextLineReader& list, OutputChannel* console, CallFold& calls) {
  CallLine line(console, calls);
  int64_t count = 0;
  while (list.readLineInto(line)) {
    // The count is printed and totalled as a 32-bit number.
    if (++count > INT32_MAX)
      throw Failure(message::kOverflow, Step::countCalls, "the total of calls");
  }
  return count;
}

}  // namespace

int64_t readLogonList(OutputChannel& console, std::string_view listName, CallFold& calls,
                      NameSpelling spelling) {
  TextLineReader list =
      openLinesForReading(listName, {Step::openLogonList, Step::readLogonList}, spelling);
  int64_t count = readCalls(list, &console, calls);
  console.endLine();
  console.printText("total logons:");
  console.printNumber(count);
  console.endLine();
  return count;
}

std::optional<int64_t> readEarlierList(std::string_view listName, CallFold& calls,
                                       NameSpelling spelling) {
  std::optional<TextLineReader> list =
      openLinesIfPresent(listName, {Step::openEarlierList, Step::readEarlierList}, spelling);
  if (!list)
    return std::nullopt;
  return readCalls(*list, nullptr, calls);
}

}  // namespace zentra
