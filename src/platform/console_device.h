#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zentra {

/// Where the console channel's bytes go. Tests stand in for the real
/// standard output with a recording device.
class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;
  /// Shows code page 437 bytes; CR LF moves to the next line.
  virtual void write(std::string_view bytes) = 0;
  /// Writes CR LF, `text` and CR LF, the way every item of a list is
  /// echoed; a device that shows each write at once shows them as one.
  virtual void writeBetweenLineEnds(std::string_view text);
  /// Clears the screen with the cursor at the top left.
  virtual void clearScreen() = 0;
  /// Hands everything written so far to the system.
  virtual void flush() = 0;
};

/// Standard output. Redirected (a log, a pipe, the board's event) it gets
/// the raw bytes; on a terminal every byte is drawn as its code page 437
/// glyph in UTF-8, except TAB, BEL, CR and LF, so that a logon list cannot
/// send control sequences to the operator's terminal.
class StandardOutput : public ConsoleDevice {
 public:
  StandardOutput();
  ~StandardOutput() override;
  void write(std::string_view bytes) override;
  void writeBetweenLineEnds(std::string_view text) override;
  void clearScreen() override;
  void flush() override;
  bool isTerminal() const { return isTerminal_; }

 private:
  void append(std::string_view bytes);
  void show(std::string_view bytes);

  bool isTerminal_;
  /// Redirected output: the bytes not yet handed to the system.
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  /// A terminal: the glyphs of the bytes being shown.
  std::string glyphs_;
};

/// Keeps a run alive when the reader of standard output goes away: the
/// graph file still has to be written.
void ignoreBrokenPipes();

/// Opens /dev/null in place of a standard stream the program was started
/// without. Otherwise the first file opened takes that number, and the
/// console's bytes would land in it: a graph file opened as descriptor 1
/// would get the console's buffered echo of the logon list.
void keepStandardStreamsOpen();

}  // namespace zentra
