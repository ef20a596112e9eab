#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

namespace zentra {

/// The number written at the start of `text`, 0 when there is none. Only
/// the first 255 bytes are looked at. Decimal numbers may have blanks,
/// tabs, CRs and LFs anywhere ("1 2" is 12), a sign, one decimal point and
/// an E or D exponent; "&H" and "&O" introduce hexadecimal and octal whole
/// numbers, 16-bit values read as signed ("&HFFFF" is -1) and wider ones
/// as they are.
double numericValue(std::string_view text);

/// `value` rounded to the nearest integer, a half going to the even
/// neighbour: the rounding mode is never changed from that.
inline double roundHalfEven(double value) {
  return std::rint(value);
}

}  // namespace zentra
