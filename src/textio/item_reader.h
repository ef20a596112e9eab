#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "textio/block_input.h"
#include "textio/item_pieces.h"

namespace zentra {

class ItemForm;

/// Reads a text file as items: an item ends at a comma or a line end, an
/// item in double quotes keeps commas and blanks, and the byte 0x1A ends
/// the file for good. Each byte is looked at once.
class TextItemReader {
 public:
  /// How much of a long item readItemInto holds before handing it on.
  static constexpr size_t kItemHold = 1 << 16;

  /// `itemHold` is there for tests, to make short items long.
  explicit TextItemReader(std::unique_ptr<BlockSource> source, size_t itemHold = kItemHold);

  /// The next item. Throws "Input past end of file" when only blanks, or
  /// nothing, are left.
  std::string readItem();
  /// The same item handed over in pieces as it is read, so that an item of
  /// any length holds no more than a bounded part of itself in memory.
  void readItemInto(ItemPieces& pieces);
  /// True when no byte is left or the next one is 0x1A. Consumes nothing.
  bool isAtEnd();

 private:
  static constexpr int kEnd = BlockInput::kEnd;

  size_t plainQuotedRun() const;
  size_t plainUnquotedRun() const;
  void takeRun(std::string& collected, size_t length);
  size_t endInPlace(size_t run) const;
  void collectQuoted(std::string& collected);
  void collectUnquoted(std::string& collected);
  std::string_view collectItem();
  void keepBounded();

  BlockInput input_;
  std::string collected_;
  size_t itemHold_;
  /// Where collected bytes go once an item outgrows the hold, while
  /// readItemInto runs.
  ItemForm* overflow_ = nullptr;
};

/// Opens the file named `boardName` (see hostPath) for reading.
TextItemReader openForReading(std::string_view boardName);

/// The same, taking a file whose data holds no CR at all for one written
/// with LF line ends, as Unix editors save it: every LF in it then ends a
/// line as a CR does. A file that holds a CR is read as it stands.
TextItemReader openForReadingAnyLineEnds(std::string_view boardName);

/// The text of an item from the bytes collected for it: leading blanks,
/// tabs and LFs go; a leading double quote takes what follows up to the
/// next one; otherwise trailing blanks go.
std::string formItem(std::string_view collected);

}  // namespace zentra
