#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "textio/block_input.h"

namespace zentra {

/// Reads a text file as items: an item ends at a comma or a line end, an
/// item in double quotes keeps commas and blanks, and the byte 0x1A ends
/// the file for good. Each byte is looked at once.
class TextItemReader {
 public:
  explicit TextItemReader(std::unique_ptr<BlockSource> source);

  /// The next item. Throws "Input past end of file" when only blanks, or
  /// nothing, are left.
  std::string readItem();

 private:
  static constexpr int kEnd = BlockInput::kEnd;

  BlockInput input_;
};

/// Opens the file named `boardName` (see hostPath) for reading items. A
/// file whose data holds no CR at all was saved with LF line ends, as Unix
/// editors save it: every LF in it then ends a line as a CR does. A file
/// that holds a CR is read as it stands. Its failures stand for `steps`.
TextItemReader openForReading(std::string_view boardName, FileSteps steps);

/// Gives a file's bytes from its start, afresh at each call.
using SourceOpener = std::function<std::unique_ptr<BlockSource>()>;

/// As openForReading, over the bytes `open` gives.
TextItemReader openForReading(const SourceOpener& open);

/// The text of an item from the bytes collected for it: leading blanks,
/// tabs and LFs go; a leading double quote takes what follows up to the
/// next one; otherwise trailing blanks go.
std::string formItem(std::string_view collected);

}  // namespace zentra
