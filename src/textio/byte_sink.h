#pragma once

#include <string_view>

namespace zentra {

class ConsoleDevice;

/// How every line a channel writes ends.
inline constexpr std::string_view kLineEnd = "\r\n";

/// The line ends a write puts around its bytes.
struct LineEnds {
  /// The bytes start a line of their own: the current one ends first.
  bool before = false;
  /// The bytes end their line.
  bool after = false;
};

/// Where an output channel's bytes end up: the console device or a file.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  /// Writes the line end, CR LF. A file hands its bytes to the system here,
  /// line by line, so that a full disk is noticed at the line that did not
  /// fit.
  virtual void endLine();
  /// Writes `bytes` between the line ends `ends` asks for, as endLine and
  /// write would: in one call, which is how the echo writes every call.
  virtual void writeWithLineEnds(std::string_view bytes, LineEnds ends);
  virtual void clearScreen() {}
  /// The program's own bell: BEL, which a terminal obeys; a BEL among the
  /// bytes written is text, drawn as its glyph on a terminal.
  virtual void ringBell() { write("\a"); }
  /// A line for standard error; only the console has that stream.
  virtual void writeErrorLine(std::string_view /*line*/) {}
  virtual void close() {}
  /// The terminal itself went on to the start of the next row, as it does
  /// when Enter ends a line it edited: what follows starts there. Only a
  /// screen counts its rows.
  virtual void rowEndedByTerminal() {}
  /// The console device, when this is one; null for a file.
  virtual ConsoleDevice* screen() { return nullptr; }
};

}  // namespace zentra
