#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

namespace zentra {

/// One byte of the short form: a digit joins `whole`, a blank is passed
/// over wherever it stands, as the full reading does. False for any other
/// byte.
inline bool takeShortWholeByte(char c, int& whole) {
  unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
  // A blank is told from the difference as well, so that the byte itself
  // need not be kept beside it. Written with the digit last, the compiler
  // lays a field of digits out as a straight run.
  if (digit >= 10)
    return digit == unsigned{' '} - unsigned{'0'};
  whole = whole * 10 + static_cast<int>(digit);
  return true;
}

/// The whole value of `text` when it is at most three bytes of blanks and
/// digits, the form of nearly every field a board writes; -1 for any other
/// text, whose value numericValue works out.
inline int shortWholeValue(std::string_view text) {
  // Spelled out byte by byte, not looped: each field of a call then has
  // branches of its own, which the processor learns apart, and the
  // compiler takes the whole reading inline.
  size_t length = text.size();
  int whole = 0;
  if (length > 3 || (length > 0 && !takeShortWholeByte(text[0], whole)) ||
      (length > 1 && !takeShortWholeByte(text[1], whole)) ||
      (length > 2 && !takeShortWholeByte(text[2], whole)))
    return -1;
  return whole;
}

/// Every form numericValue reads; kept out of line so that the short form,
/// read inline first, pays nothing for it.
double numericValueOfAnyForm(std::string_view text);

/// The number written at the start of `text`, 0 when there is none. Only
/// the first 255 bytes are looked at. Decimal numbers may have blanks,
/// tabs, CRs and LFs anywhere ("1 2" is 12), a sign, one decimal point and
/// an E or D exponent; "&H" and "&O" introduce hexadecimal and octal whole
/// numbers, 16-bit values read as signed ("&HFFFF" is -1) and wider ones
/// as they are.
inline double numericValue(std::string_view text) {
  int whole = shortWholeValue(text);
  return whole >= 0 ? whole : numericValueOfAnyForm(text);
}

/// `value` rounded to the nearest integer, a half going to the even
/// neighbour: the rounding mode is never changed from that.
inline double roundHalfEven(double value) {
  return std::rint(value);
}

}  // namespace zentra
