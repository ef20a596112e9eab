#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_layout.h"
#include "platform/standard_streams.h"
#include "textio/byte_sink.h"
#include "textio/output_channel.h"

namespace zentra {

/// Where the console channel's bytes go: the console channel writes to
/// the device itself. Tests stand in for the real standard output with a
/// recording device.
class ConsoleDevice : public ByteSink {
 public:
  /// Shows code page 437 bytes; CR LF moves to the next line. A device may
  /// hold them until the next flush.
  void write(std::string_view bytes) override = 0;
  /// Clears the screen with the cursor at the top left.
  void clearScreen() override = 0;
  /// Hands everything written so far to the system, so that it is on the
  /// screen before the program waits for a key and when the run ends.
  virtual void flush() = 0;
  void close() override { flush(); }
  ConsoleDevice* screen() override { return this; }

  // What a reply editor needs to redraw in place. Rows and columns are
  // those of the 80-column screen; a device that is no screen (a log, a
  // pipe) ignores the moves.

  /// The columns of a screen row as the terminal wraps it: its width up to
  /// 80, and 80 where the output is no terminal.
  virtual int rowWidth() const { return kConsoleWidth; }
  /// Moves the cursor `rows` rows down (up when negative), to `column`
  /// (0 to 79) of that row. Only rows already written are reached.
  virtual void moveCursor(int /*rows*/, int /*column*/) {}
  /// Erases from the cursor to the end of the screen.
  virtual void eraseToEnd() {}
  /// What the current row shows left of the cursor, where the device
  /// knows; empty where it does not.
  virtual std::string rowSoFar() const { return {}; }

  /// Writes `line` and a line end to standard error, behind everything
  /// written so far, so that a log of both streams keeps their order. A
  /// device with no error stream drops it.
  void writeErrorLine(std::string_view /*line*/) override {}
};

/// Standard output. Redirected (a log, a pipe, the board's event) it gets
/// the raw bytes; on a terminal every byte is drawn as its code page 437
/// glyph in UTF-8, except CR and LF, so that a logon list cannot send
/// control sequences to the operator's terminal nor ring its bell (only
/// ringBell does), and the text is laid out
/// on the 80-column screen whatever the terminal's width. Either way the
/// bytes are held in a block, which goes to the system when it fills, at a
/// flush, before a clear and before a line for standard error. A dumb
/// terminal gets no cursor moves, no erasing and no clearing.
class StandardOutput : public ConsoleDevice {
 public:
  StandardOutput();
  ~StandardOutput() override;
  void write(std::string_view bytes) override;
  void endLine() override;
  void writeWithLineEnds(std::string_view bytes, LineEnds ends) override;
  void clearScreen() override;
  void ringBell() override;
  void flush() override;
  int rowWidth() const override;
  void moveCursor(int rows, int column) override;
  void eraseToEnd() override;
  std::string rowSoFar() const override;
  void rowEndedByTerminal() override;
  void writeErrorLine(std::string_view line) override;
  bool isTerminal() const { return isTerminal_; }

 private:
  void show(std::string_view bytes, LineEnds ends);
  void showOnTerminal(std::string_view bytes, LineEnds ends);
  void hold(std::string_view bytes, LineEnds ends);
  void send(std::string_view bytes);

  bool isTerminal_;
  /// A terminal that takes cursor moves, erasing and clearing.
  bool takesControls_;
  /// What the system has not been given yet, the first `used_` bytes of
  /// the block: raw bytes where the output is redirected, glyphs and
  /// terminal controls on a terminal.
  std::vector<char> block_;
  size_t used_ = 0;
  ConsoleLayout layout_;
  ConsoleScreen console_;
  /// One write as laid out and as glyphs, kept to save allocations.
  std::string laid_;
  std::string glyphs_;
};

/// The console channel over a console device.
OutputChannel consoleChannel(ConsoleDevice& device);

}  // namespace zentra
