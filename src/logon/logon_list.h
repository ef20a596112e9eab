#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace zentra {

class OutputChannel;
struct DrawnDay;

/// The seven fields of a call's line as they stand in it, each the part
/// of the line that starts at its first column and is at most its width
/// long, empty when the line ends before it. They point into the line.
struct LogonFields {
  std::string_view timeOn, timeOff, minutesText, readText, postedText, uploadText, downloadText;
};

/// Where a field lies in a call's line: its first column, counted from 1,
/// and its width.
struct FieldColumns {
  size_t firstColumn;
  size_t width;
};

inline constexpr FieldColumns kTimeOnColumns{39, 5};
inline constexpr FieldColumns kTimeOffColumns{45, 5};
inline constexpr FieldColumns kMinutesColumns{51, 3};
inline constexpr FieldColumns kReadColumns{54, 3};
inline constexpr FieldColumns kPostedColumns{57, 3};
inline constexpr FieldColumns kUploadColumns{66, 3};
inline constexpr FieldColumns kDownloadColumns{69, 3};

/// The last column any field reads; what lies beyond has no effect.
inline constexpr size_t kLastFieldColumn =
    kDownloadColumns.firstColumn + kDownloadColumns.width - 1;

/// Cuts the seven fields out of a call's line.
LogonFields cutFields(std::string_view line);

/// The hour and the minute of a time field, each rounded half to even.
struct ClockTime {
  int hour = 0;
  int minute = 0;
};

/// The hour is the value of the first two bytes of `timeText`, the minute
/// that of the last two; a text shorter than two bytes gives itself for
/// both, and an empty one 00:00.
ClockTime clockTime(std::string_view timeText);

/// One call, its fields read as numbers where its line is cut.
struct LogonRecord {
  ClockTime timeOn, timeOff;
  double minutes = 0;
  double messagesRead = 0;
  double messagesPosted = 0;
  double uploads = 0;
  double downloads = 0;
};

/// The call of a line: its fields cut and read.
LogonRecord cutRecord(std::string_view line);

/// Takes the calls of the list one by one, in order, as they are read.
class CallFold {
 public:
  virtual ~CallFold() = default;
  virtual void take(const LogonRecord& call) = 0;
};

/// The board name of a day's list: the LOGS path on the settings' drive
/// (see pathOnDrive), then "\", MMDDYY and ".lol".
std::string logonListName(std::string_view drive, std::string_view logsPath, const DrawnDay& day);

/// Reads the list named `listName`, spelt as `spelling` says, once, one
/// call a line (see TextLineReader): each call is echoed as it is read and
/// handed to `calls`; then the total line is printed. Returns the number
/// of calls.
int64_t readLogonList(OutputChannel& console, std::string_view listName, CallFold& calls,
                      NameSpelling spelling = NameSpelling::board);

/// Reads the list of a day before the one drawn, for the week, by the same
/// rules: its calls go to `calls` as they are read, with no word on the
/// console. Returns the number of calls, or nothing when the day has no
/// list.
std::optional<int64_t> readEarlierList(std::string_view listName, CallFold& calls,
                                       NameSpelling spelling = NameSpelling::board);

}  // namespace zentra
