#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zentra {

/// numericValue of a text that is more than digits and blanks: every other
/// form, out of line.
double valueOfOtherForm(std::string_view text);

/// The number written at the start of `text`, 0 when there is none. Only
/// the first 255 bytes are looked at. Decimal numbers may have blanks,
/// tabs, CRs and LFs anywhere ("1 2" is 12), a sign, one decimal point and
/// an E or D exponent; "&H" and "&O" introduce hexadecimal and octal whole
/// numbers, 16-bit values read as signed ("&HFFFF" is -1) and wider ones
/// as they are.
inline double numericValue(std::string_view text) {
  // Digits and blanks, as a board writes nearly every field, are added up
  // here, in the reading of each field, as the decimal reading would read
  // them; a whole number of up to 15 digits is exact in a double.
  constexpr size_t kExactDigits = 15;
  if (text.size() <= kExactDigits) {
    uint64_t whole = 0;
    bool plain = true;
    for (char c : text) {
      if (c == ' ')
        continue;
      if (c < '0' || c > '9') {
        plain = false;
        break;
      }
      whole = whole * 10 + static_cast<uint64_t>(c - '0');
    }
    if (plain)
      return static_cast<double>(whole);
  }
  return valueOfOtherForm(text);
}

/// `value` rounded to the nearest integer, a half going to the even
/// neighbour: the rounding mode is never changed from that.
inline double roundHalfEven(double value) {
  return std::rint(value);
}

}  // namespace zentra
