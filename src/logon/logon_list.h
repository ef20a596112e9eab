#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zentra {

class OutputChannel;
struct YesterdayDate;

/// The text of one field of a call, held in the record itself, so that a
/// piece of calls owns no memory beyond its own.
struct FieldText {
  static constexpr size_t kMaxWidth = 5;
  std::array<char, kMaxWidth> bytes{};
  uint8_t size = 0;

  std::string_view text() const { return {bytes.data(), size}; }
};

/// One call: the seven fields cut from fixed columns of its line, each
/// the part of the line that starts at its first column and is at most
/// its width long, empty when the line ends before it.
struct LogonRecord {
  FieldText timeOn, timeOff, minutesText, readText, postedText, uploadText, downloadText;
};

/// Where a field lies in a call's line: its first column, counted from 1,
/// and its width.
struct FieldColumns {
  FieldText LogonRecord::*field;
  size_t firstColumn;
  size_t width;
};

inline constexpr std::array<FieldColumns, 7> kFieldColumns = {{
    {&LogonRecord::timeOn, 39, 5},
    {&LogonRecord::timeOff, 45, 5},
    {&LogonRecord::minutesText, 51, 3},
    {&LogonRecord::readText, 54, 3},
    {&LogonRecord::postedText, 57, 3},
    {&LogonRecord::uploadText, 66, 3},
    {&LogonRecord::downloadText, 69, 3},
}};

/// The last column any field reads; what lies beyond has no effect.
inline constexpr size_t kLastFieldColumn = 71;

/// Cuts the seven fields out of a call's line.
LogonRecord cutRecord(std::string_view line);

/// How many calls the second reading hands on at a time.
inline constexpr size_t kMaxLogons = 512;

/// Takes the calls of the second reading in order, in pieces of at most
/// kMaxLogons, so that memory does not grow with the list.
class CallPieces {
 public:
  virtual ~CallPieces() = default;
  virtual void take(std::span<const LogonRecord> calls) = 0;
};

/// The board name of yesterday's list: the LOGS path on the settings'
/// drive (see pathOnDrive), then "\", MMDDYY and ".lol".
std::string logonListName(std::string_view drive, std::string_view logsPath,
                          const YesterdayDate& date);

/// Echoes and counts the calls of the list named `listName`, one a line
/// (see TextLineReader), prints the total line, then reads the list again
/// and hands its calls to `calls`. Returns the number of calls.
int64_t readLogonList(OutputChannel& console, std::string_view listName, CallPieces& calls);

}  // namespace zentra
