/*
 * Turns one code character into a change of the caller's attribute. The letter is folded to lower
 * case, then tried as clear screen, reset, high intensity, foreground letter and background digit
 * in turn. Both lookups answer nullopt for a character they don't know, which lets the chain fall
 * through to unknown with the attribute untouched.
 */
#include "view/attribute_code.h"

#include <optional>

namespace zentra::view {

namespace {

std::optional<Colour> foregroundFor(char letter) {
  switch (letter) {
    case 'k':
      return black;
    case 'b':
      return blue;
    case 'g':
      return green;
    case 'c':
      return cyan;
    case 'r':
      return red;
    case 'm':
      return magenta;
    case 'y':
      return brown;
    case 'w':
      return lightGrey;
    default:
      return std::nullopt;
  }
}

// The digits follow the order red, green, brown, blue, ... and not the
// palette's, so they need a table of their own.
std::optional<Colour> backgroundFor(char digit) {
  static constexpr Colour kByDigit[] = {black, red, green, brown, blue, magenta, cyan, lightGrey};
  if (digit < '0' || digit > '7') {
    return std::nullopt;
  }
  // The range check keeps the index within 0 to 7; '4' picks entry 4, blue, whose palette number
  // is 1.
  return kByDigit[digit - '0'];
}

char lowerCase(char code) {
  return (code >= 'A' && code <= 'Z') ? static_cast<char>(code - 'A' + 'a') : code;
}

}  // namespace

CodeEffect applyAttributeCode(char code, Attribute& attribute) {
  const char letter = lowerCase(code);
  if (letter == 'l') {
    return CodeEffect::clearScreen;
  }
  if (letter == 'n') {
    attribute = Attribute{};
  } else if (letter == 'h') {
    attribute.bright = true;
  } else if (auto colour = foregroundFor(letter)) {
    // The intensity is left as it was, so "h" then "y" gives yellow.
    attribute.foreground = *colour;
  } else if (auto colour = backgroundFor(letter)) {
    attribute.background = *colour;
  } else {
    return CodeEffect::unknown;
  }
  return CodeEffect::attributeChanged;
}

}  // namespace zentra::view
