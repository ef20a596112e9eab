/*
 * Byte-wise text helpers that work on copies and leave the caller's text alone.
 */
#include "textio/text_ops.h"

namespace zentra {

std::string fitToWidth(std::string_view text, size_t width) {
  // substr stops at the end of a text shorter than width; resize then pads it.
  std::string fitted(text.substr(0, width));
  fitted.resize(width, ' ');
  return fitted;
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace zentra
