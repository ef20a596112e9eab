#pragma once

#include <string_view>

#include "view/display.h"

namespace zentra::view {

/// Shows the bytes of a display file on an empty screen, as the board
/// would: 0x01 and the character after it are an attribute code and take
/// no room (an unknown code, or a 0x01 at the very end, is dropped); CR LF,
/// or LF alone, ends a line; every other byte, control bytes included, is
/// a character in the current colours. A clear-screen code throws away
/// everything shown so far. A line end after the last line adds no line.
Display decodeDisplay(std::string_view bytes);

}  // namespace zentra::view
