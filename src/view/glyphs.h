#pragma once

#include <string>

namespace zentra::view {

/// The character a caller's screen shows for the code page 437 byte `byte`.
/// Control bytes come out as their pictures (0x01 is U+263A), and 0x00 as a
/// blank, so no byte of a display file ever reaches a terminal as a control.
char32_t glyphFor(unsigned char byte);

/// Appends the UTF-8 form of `code` to `out`.
void appendUtf8(std::string& out, char32_t code);

}  // namespace zentra::view
