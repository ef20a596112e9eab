#pragma once

#include <string>
#include <string_view>

namespace zentra {

/// `text` cut or padded with blanks on the right to exactly `width` bytes.
std::string fitToWidth(std::string_view text, size_t width);

/// `text` with a-z turned into A-Z; every other byte, those above 0x7F
/// included, unchanged.
std::string upperCase(std::string_view text);

}  // namespace zentra
