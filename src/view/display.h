#pragma once

#include <vector>

#include "view/attribute.h"

namespace zentra::view {

/// One character position of the screen: the code page 437 byte shown
/// there and its colours.
struct Cell {
  unsigned char byte = ' ';
  Attribute attribute;

  bool operator==(const Cell&) const = default;
};

using DisplayLine = std::vector<Cell>;

/// What a caller's screen holds once a display file has been shown: its
/// lines from the top, each as long as the text written to it.
struct Display {
  std::vector<DisplayLine> lines;
};

}  // namespace zentra::view
