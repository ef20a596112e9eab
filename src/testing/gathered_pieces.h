#pragma once

// A text gathered from the pieces a reader hands over, with what the
// reader could get wrong about the pieces themselves.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "textio/line_reader.h"

namespace zentra {

struct GatheredPieces : LinePieces {
  std::string text;
  size_t largest = 0;
  bool ended = false;
  bool pieceAfterLast = false;
  void take(std::string_view piece, bool last) override {
    pieceAfterLast = pieceAfterLast || ended;
    text.append(piece);
    largest = std::max(largest, piece.size());
    ended = last;
  }
};

}  // namespace zentra
