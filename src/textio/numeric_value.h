#pragma once

#include <cstdint>
#include <string_view>

namespace zentra {

/// The number written at the start of `text`, 0 when there is none.
/// Decimal numbers may have blanks anywhere ("1 2" is 12), a sign, one
/// decimal point and an E or D exponent; "&H" and "&O" introduce
/// hexadecimal and octal whole numbers, 16-bit values read as signed.
double numericValue(std::string_view text);

/// Rounds to the nearest integer, a half going to the even neighbour.
/// Throws "Overflow" when the result leaves the 32-bit signed range.
int32_t roundToInt32(double value);

}  // namespace zentra
