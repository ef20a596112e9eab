#include "textio/numeric_value.h"

#include <fast_float/fast_float.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zentra {
namespace {

constexpr size_t kLookedAt = 255;
/// A whole number of up to this many digits is exact in a double.
constexpr size_t kExactDigits = 15;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int digitIn(char c, int base) {
  int value = base;
  if (isDigit(c))
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

// Each form of number is a function of its own; they take the text from
// where the number starts.

/// "&H" or "&O" and their digits: a whole number in base 16 or 8.
double radixValue(std::string_view text) {
  char letter = text.size() > 1 ? text[1] : '\0';
  int base = letter == 'h' || letter == 'H' ? 16 : letter == 'o' || letter == 'O' ? 8 : 0;
  if (base == 0)
    return 0;
  double value = 0;
  size_t digits = 0;
  for (size_t at = 2; at < text.size() && digitIn(text[at], base) >= 0; ++at, ++digits)
    value = value * base + digitIn(text[at], base);
  // A value that fits in 16 bits is a signed 16-bit number.
  if (digits > 0 && value >= 0x8000 && value <= 0xFFFF)
    value -= 0x10000;
  return value;
}

/// A decimal number, with its sign, point and exponent, blanks, tabs, CRs
/// and LFs passed over wherever they stand.
double decimalValue(std::string_view text) {
  // The number is spelled out without the bytes passed over, for the
  // standard reading; a whole number of up to 15 digits is counted on the
  // way and needs none.
  std::array<char, kLookedAt + 1> spelling;
  size_t length = 0;
  bool negative = false, point = false, exponent = false, exponentSign = false;
  size_t digits = 0;
  uint64_t whole = 0;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
      continue;
    if (length == 0 && (c == '+' || c == '-')) {
      negative = c == '-';
    } else if (isDigit(c)) {
      if (!exponent) {
        ++digits;
        whole = whole * 10 + static_cast<uint64_t>(c - '0');
      }
    } else if (c == '.' && !point && !exponent) {
      point = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exponent && digits > 0) {
      c = 'e';
      exponent = true;
    } else if ((c == '+' || c == '-') && spelling[length - 1] == 'e' && !exponentSign) {
      exponentSign = true;
    } else {
      break;
    }
    spelling[length++] = c;
  }
  // A sign without digits is no number, so it gives 0 and not -0.
  if (digits == 0)
    return 0;
  if (!point && !exponent && digits <= kExactDigits)
    return negative ? -static_cast<double>(whole) : static_cast<double>(whole);

  // An exponent that never got its digits ("1e", "1e-") adds nothing.
  while (spelling[length - 1] == 'e' || spelling[length - 1] == '+' || spelling[length - 1] == '-')
    --length;
  const char* begin = spelling.data();
  if (*begin == '+' || *begin == '-')
    ++begin;
  // Not std::from_chars: several C++ libraries still lack it for double, and
  // this reading gives the same correctly rounded value everywhere.
  double value = 0;
  auto result = fast_float::from_chars(begin, spelling.data() + length, value);
  if (result.ec == std::errc::result_out_of_range) {
    bool tiny = std::string_view(spelling.data(), length).find("e-") != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

}  // namespace

/// The number at the start of a text that is more than digits and blanks.
double valueOfOtherForm(std::string_view text) {
  text = text.substr(0, kLookedAt);
  // Blanks, tabs and LFs may stand before "&H" and "&O"; after a CR the
  // "&" is no number, as the decimal reading finds.
  size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos)
    return 0;
  text.remove_prefix(start);
  return text[0] == '&' ? radixValue(text) : decimalValue(text);
}

}  // namespace zentra
