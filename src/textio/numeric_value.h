#pragma once

#include <cstdint>
#include <string_view>

namespace zentra {

/// The number written at the start of `text`, 0 when there is none.
/// Decimal numbers may have blanks anywhere ("1 2" is 12), a sign, one
/// decimal point and an E or D exponent; "&H" and "&O" introduce
/// hexadecimal and octal whole numbers, 16-bit values read as signed.
double numericValue(std::string_view text);

/// The value of a short text of digits with blanks in front, such as " 07"
/// or "14", the form of nearly every field of a logon list; false for any
/// other text. Where it gives a value, numericValue gives the same. It is
/// here, inline, so that code summing a million fields can stay in whole
/// numbers; it has no branch per byte, since how many blanks lead changes
/// from one call to the next.
inline bool shortWholeValue(std::string_view text, int64_t& value) {
  constexpr size_t kShort = 8;
  if (text.size() > kShort)
    return false;
  int64_t magnitude = 0;
  bool digitSeen = false, other = false;
  for (char c : text) {
    unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    bool isDigit = digit < 10;
    // A leading blank counts as a 0; a blank after a digit is passed over
    // by the rules, and such rare texts take numericValue's long way.
    other |= !isDigit & (c != ' ' || digitSeen);
    digitSeen |= isDigit;
    magnitude = magnitude * 10 + (isDigit ? digit : 0);
  }
  value = magnitude;
  return !other;
}

/// Rounds to the nearest integer, a half going to the even neighbour.
/// Throws "Overflow" when the result leaves the 32-bit signed range.
int32_t roundToInt32(double value);

}  // namespace zentra
