#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "textio/block_input.h"

namespace zentra {

/// Receives the text of a line in pieces, each no larger than a block.
class LinePieces {
 public:
  virtual ~LinePieces() = default;
  /// One piece of the text, in order; `last` is set on the final one,
  /// which may be empty.
  virtual void take(std::string_view piece, bool last) = 0;
};

/// Reads a text file line by line, the way boards and editors write them:
/// CR LF, a lone CR and a lone LF each end a line, NUL bytes are removed,
/// and the data ends at the first 0x1A, the text before it being the last
/// line. A line of nothing but blanks and tabs is passed over; every other
/// line is delivered whole less its trailing blanks, with its leading
/// blanks and tabs, its commas and its quotes as they are.
class TextLineReader {
 public:
  explicit TextLineReader(std::unique_ptr<BlockSource> source);

  /// Hands over the next line that holds more than blanks and tabs, in
  /// pieces as it is read, so that a line of any length holds no more than
  /// a block of itself in memory. False, and nothing handed over, when no
  /// such line is left. `Pieces` is LinePieces itself or a final class
  /// derived from it, whose take the compiler then sees where each line
  /// is handed over: a list's readings pay no call of their own per line.
  template <typename Pieces>
  bool readLineInto(Pieces& pieces);
  /// The file read, for a failure to name; empty for bytes in memory.
  std::string name() const { return input_.name(); }

 private:
  /// The next CR, LF or NUL in the block, or its end: the NUL that
  /// follows the block stops the search there.
  const char* nextStop() { return input_.next() + std::strcspn(input_.next(), "\r\n"); }
  /// The line's leading blanks and tabs are done with.
  void forgetLeading();
  /// Passes over a run of blanks and tabs that leads a line.
  void holdLeadingRun();
  /// Hands over the line from its leading blanks and tabs to its end.
  void takeInPieces(LinePieces& pieces);

  BlockInput input_;
  /// The blanks and tabs that lead a line, up to a block of them; a line
  /// led by more is read again from its start once it shows text. Empty
  /// and held between lines.
  std::string leading_;
  bool leadingHeld_ = true;
  /// Where the line led by blanks and tabs starts in the data.
  uint64_t lineStart_ = 0;
};

// Every CR and every LF may simply end a line: the empty line between the
// two bytes of a CR LF is no call anyway. A line that starts with its text
// and ends inside the block goes over in one piece where it lies, its line
// end with it, a CR LF whole where the block holds both; any other line
// goes over in pieces.
template <typename Pieces>
bool TextLineReader::readLineInto(Pieces& pieces) {
  static_assert(std::is_base_of_v<LinePieces, Pieces>);
  // Find the line's first byte of text, passing over line ends, NULs and
  // lines of blanks and tabs alone.
  int byte;
  while ((byte = input_.peek()) != BlockInput::kEnd) {
    if (byte == '\r' || byte == '\n') {
      input_.skip(1);
      forgetLeading();
    } else if (byte == 0) {
      input_.skip(1);
    } else if (byte == ' ' || byte == '\t') {
      holdLeadingRun();
    } else {
      break;
    }
  }
  if (byte == BlockInput::kEnd) {
    forgetLeading();
    return false;
  }
  // A line led by more blanks and tabs than are held still holds the first
  // of them, so an empty leading_ means that none lead it. The NUL after
  // the block stops a line that runs past it, and makes the byte after a
  // CR safe to look at.
  const char* stop = nextStop();
  if (!leading_.empty() || *stop == 0) {
    // NULs inside the text are left out, and it runs to the next line end.
    takeInPieces(pieces);
    return true;
  }
  const char* from = input_.next();
  size_t taken = static_cast<size_t>(stop - from) + 1;
  if (*stop == '\r' && stop[1] == '\n')
    ++taken;
  input_.skip(taken);
  std::string_view line(from, static_cast<size_t>(stop - from));
  pieces.take(line.substr(0, line.find_last_not_of(' ') + 1), true);
  return true;
}

/// Opens the file named `boardName` (see hostPath) for reading by lines.
TextLineReader openLinesForReading(std::string_view boardName);

}  // namespace zentra
