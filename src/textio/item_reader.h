#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentra {

/// Where a reader's bytes come from: a file, or a string in tests.
class BlockSource {
 public:
  virtual ~BlockSource() = default;
  /// Fills `buffer` with up to `size` bytes; 0 at the end.
  virtual size_t read(char* buffer, size_t size) = 0;
};

/// Receives the text of an item, in one piece or, when it is long, in
/// several.
class ItemPieces {
 public:
  virtual ~ItemPieces() = default;
  /// One piece of the text, in order; `last` is set on the final one,
  /// which holds the whole text when the item came in one piece.
  virtual void take(std::string_view piece, bool last) = 0;
};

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
  /// The same item as a view, for callers that only look at it. It stays
  /// valid until the reader is used again (isAtEnd included).
  std::string_view readItemView();
  /// The same item handed over in pieces as it is read, so that an item of
  /// any length holds no more than a bounded part of itself in memory.
  void readItemInto(ItemPieces& pieces);
  /// True when no byte is left or the next one is 0x1A. Consumes nothing.
  bool isAtEnd();

 private:
  static constexpr int kEnd = -1;

  int peekByte();
  bool refill();
  size_t plainQuotedRun() const;
  size_t plainUnquotedRun() const;
  void takeRun(std::string& collected, size_t length);
  size_t endInPlace(size_t stop) const;
  void collectQuoted(std::string& collected);
  void collectUnquoted(std::string& collected);
  std::string_view collectItem();
  void keepBounded();

  std::unique_ptr<BlockSource> source_;
  std::vector<char> buffer_;
  size_t position_ = 0;
  size_t limit_ = 0;
  bool atEnd_ = false;
  std::string collected_;
  size_t itemHold_;
  /// Where collected bytes go once an item outgrows the hold, while
  /// readItemInto runs.
  ItemForm* overflow_ = nullptr;
};

/// Opens the file named `boardName` (see hostPath) for reading.
TextItemReader openForReading(std::string_view boardName);

/// A reader over `bytes`, for tests and fuzzing.
TextItemReader readerOver(std::string bytes, size_t itemHold = TextItemReader::kItemHold);

/// The text of an item from the bytes collected for it: leading blanks,
/// tabs and LFs go; a leading double quote takes what follows up to the
/// next one; otherwise trailing blanks go.
std::string formItem(std::string_view collected);

}  // namespace zentra
