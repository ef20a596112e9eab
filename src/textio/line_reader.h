#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

/// How many blanks and tabs leading a line are held, where the file cannot
/// be read again from the line's start: a pipe. A line led by more fails
/// with "Out of memory" once its text shows, so that what is held stays
/// well inside the memory a run may take.
inline constexpr size_t kLeadingHeldInPipe = size_t{4} << 20;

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
  /// such line is left.
  bool readLineInto(LinePieces& pieces);
  /// The file read, for a failure to name; empty for bytes in memory.
  std::string name() const { return input_.name(); }

 private:
  /// Passes over a run of blanks and tabs that leads a line.
  void holdLeadingRun();
  /// The line's leading blanks and tabs are done with.
  void forgetLeading();
  /// Hands over the line from its leading blanks and tabs to its end.
  void takeInPieces(LinePieces& pieces);

  BlockInput input_;
  /// The blanks and tabs that lead a line, as many as are held (a block
  /// of them, or kLeadingHeldInPipe in a pipe); a line led by more is read
  /// again from its start once it shows text.
  std::string leading_;
  bool leadingHeld_ = true;
  /// Where the line led by blanks and tabs starts in the data.
  uint64_t lineStart_ = 0;
};

/// Opens the file named `boardName` (see hostPath), spelt as `spelling`
/// says, for reading by lines, by the rule of openStreamForReading. Its
/// failures stand for `steps`.
TextLineReader openLinesForReading(std::string_view boardName, FileSteps steps,
                                   NameSpelling spelling = NameSpelling::board);
/// The same, or nothing when the file is not there (see
/// InputFile::streamIfPresent).
std::optional<TextLineReader> openLinesIfPresent(std::string_view boardName, FileSteps steps,
                                                 NameSpelling spelling = NameSpelling::board);

}  // namespace zentra
