#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "textio/block_input.h"

namespace zentra {

/// Reads a text file as items: an item ends at a comma or a line end, an
/// item in double quotes keeps commas and blanks, and the byte 0x1A ends
/// the file for good. A CR LF pair is one line end, and every other CR and
/// every other LF ends a line by itself, so files saved with CR LF, LF or
/// CR line ends, or a mix of them, read alike. Each byte is looked at once.
class TextItemReader {
 public:
  explicit TextItemReader(std::unique_ptr<BlockSource> source);

  /// The next item. Throws "Input past end of file" when only blanks, or
  /// nothing, are left, and "Out of memory", naming the file and the
  /// item's number, when more than kMaxItemBytes are collected for it.
  std::string readItem();

 private:
  static constexpr int kEnd = BlockInput::kEnd;

  /// Takes a CR LF, a CR or an LF where one comes next.
  void skipLineEnd();
  /// Adds `byte` to what is collected for the item, within the limit.
  void collect(std::string& collected, int byte) const;

  BlockInput input_;
  /// The items begun so far, the one being read included.
  size_t items_ = 0;
};

/// The most bytes collected for one item (after the blanks that lead it);
/// a longer item ends the run rather than fill the memory.
inline constexpr size_t kMaxItemBytes = 32767;

/// The text of an item from the bytes collected for it: leading blanks,
/// tabs and LFs go; a leading double quote takes what follows up to the
/// next one; otherwise trailing blanks go.
std::string formItem(std::string_view collected);

}  // namespace zentra
