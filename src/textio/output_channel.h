#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/files.h"
#include "textio/byte_sink.h"
#include "textio/file_rules.h"

namespace zentra {

class ConsoleDevice;
class OutputFile;

/// The console's width in the column rules, whatever the terminal's.
inline constexpr int kConsoleWidth = 80;
inline constexpr int kFileWidth = 255;
inline constexpr int kZoneWidth = 14;

/// A place text is printed to, with the column bookkeeping that decides
/// where lines break. The console is 80 columns wide and breaks a line
/// before an item that would run past its edge; a file never breaks a line
/// by itself.
class OutputChannel {
 public:
  enum class Kind { console, file };

  /// A channel that owns its sink, as a file channel does.
  OutputChannel(Kind kind, std::unique_ptr<ByteSink> sink);
  /// A channel over a sink that outlives it, as the console device does.
  OutputChannel(Kind kind, ByteSink& sink);
  OutputChannel(OutputChannel&&) noexcept;
  OutputChannel& operator=(OutputChannel&&) noexcept;
  ~OutputChannel();

  /// Starts a new line first when `text` would run past the edge.
  void printText(std::string_view text);
  /// Prints `value` as a PrintedNumber, under the same fit rule.
  void printNumber(int64_t value);
  /// Moves to the start of the next 14-column print zone.
  void nextZone();
  void endLine() {
    sink_->endLine();
    column_ = 0;
  }
  /// Counts columns from the start of a row that the terminal began by
  /// itself, writing nothing.
  void rowEndedByTerminal();
  /// Moves to `column` (counted from 1) with blanks, on a new line when the
  /// cursor is already past it.
  void tabTo(int column);
  /// Writes `value` through a picture such as "##:00 ".
  void printPicture(std::string_view picture, int64_t value);
  /// Writes bytes as they are, with no fit rule: for echoes and reports.
  /// The line ends `ends` asks for go with them in the same write. The
  /// columns of a line that ends at once need no counting; the others are
  /// counted first, so that the write is the last step.
  void writeRaw(std::string_view bytes, LineEnds ends = {}) {
    if (ends.before || ends.after)
      column_ = 0;
    if (!ends.after)
      advanceColumn(bytes);
    sink_->writeWithLineEnds(bytes, ends);
  }
  void ringBell();
  void clearConsole();
  /// Writes `line` to standard error, behind what the channel has shown.
  void writeErrorLine(std::string_view line);
  /// Hands the last bytes to the system and reports a late write error.
  void close();

  /// The screen a reply is edited on: the console's device, null for a
  /// file. Cursor moves go to it directly, in order with the text.
  ConsoleDevice* screen() { return sink_->screen(); }

  int column() const { return column_; }
  int width() const { return kind_ == Kind::console ? kConsoleWidth : kFileWidth; }

 private:
  void fit(size_t length);
  void advanceColumn(std::string_view bytes);

  Kind kind_;
  int column_ = 0;
  std::unique_ptr<ByteSink> owned_;
  ByteSink* sink_;
};

/// A file channel that creates or replaces the file named `boardName`,
/// spelt as `spelling` says, which is to the run what `use` says and is
/// none of the files `readNames` (see OutputFile); its failures
/// stand for `steps`. The file is to be `length` bytes long where that is
/// known.
OutputChannel openForWriting(std::string_view boardName, FileSteps steps,
                             FileUse use = FileUse::written,
                             std::span<const std::string> readNames = {},
                             std::optional<uint64_t> length = {},
                             NameSpelling spelling = NameSpelling::board);

/// A sign position (blank or "-"), the digits and one blank: 12 is " 12 ".
std::string printedNumber(int64_t value);

/// A PrintedNumber without its trailing blank: 7 is " 7".
std::string numberText(int64_t value);

}  // namespace zentra
