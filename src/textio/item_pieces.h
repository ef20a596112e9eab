#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zentra {

/// Receives the text of an item, in one piece or, when it is long, in
/// several.
class ItemPieces {
 public:
  virtual ~ItemPieces() = default;
  /// One piece of the text, in order; `last` is set on the final one,
  /// which holds the whole text when the item came in one piece.
  virtual void take(std::string_view piece, bool last) = 0;
};

/// Passes text on in pieces less its trailing blanks. Blanks at the end of
/// a piece are only counted, so a long run of them costs no memory, and go
/// out once a later byte shows that they were not trailing.
class TrailingBlankTrim {
 public:
  explicit TrailingBlankTrim(ItemPieces& pieces) : pieces_(pieces) {}

  void feed(std::string_view bytes) {
    size_t last = bytes.find_last_not_of(' ');
    if (last == std::string_view::npos) {
      blanks_ += bytes.size();
      return;
    }
    static const std::string kBlanks(4096, ' ');
    while (blanks_ > 0) {
      size_t n = std::min(blanks_, kBlanks.size());
      give(std::string_view(kBlanks).substr(0, n));
      blanks_ -= n;
    }
    give(bytes.substr(0, last + 1));
    blanks_ = bytes.size() - last - 1;
  }

  /// Hands on `piece` unless it is empty.
  void give(std::string_view piece) {
    if (!piece.empty())
      pieces_.take(piece, false);
  }

  /// Ends the text, dropping the blanks still held.
  void finish() { pieces_.take({}, true); }

 private:
  ItemPieces& pieces_;
  size_t blanks_ = 0;
};

}  // namespace zentra
