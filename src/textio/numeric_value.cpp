#include "textio/numeric_value.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/failure.h"

namespace zentra {

// Built while compiling, so that reading a field costs two look-ups.
namespace short_whole {

constexpr std::array<uint8_t, 256> kKindOfByte = [] {
  std::array<uint8_t, 256> kinds{};
  for (size_t byte = 0; byte < kinds.size(); ++byte) {
    bool digit = byte >= '0' && byte <= '9';
    kinds[byte] = digit ? static_cast<uint8_t>(byte - '0') : byte == ' ' ? kBlank : kOther;
  }
  return kinds;
}();

constexpr std::array<int16_t, kPackedMask + 1> kValueOfKinds = [] {
  std::array<int16_t, kPackedMask + 1> values{};
  for (unsigned packed = 0; packed <= kPackedMask; ++packed) {
    int value = 0;
    bool digitSeen = false, wellFormed = true;
    for (int shift = kKindBits * (kPackedBytes - 1); shift >= 0; shift -= kKindBits) {
      unsigned kind = (packed >> shift) & 0xF;
      if (kind < kBlank) {
        value = value * 10 + static_cast<int>(kind);
        digitSeen = true;
      } else if (kind != kBlank || digitSeen) {
        wellFormed = false;
      }
    }
    values[packed] = static_cast<int16_t>(wellFormed ? value : -1);
  }
  return values;
}();

}  // namespace short_whole

namespace {

constexpr size_t kLookedAt = 255;

int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

double radixValue(std::string_view digits, int base) {
  double value = 0;
  size_t count = 0;
  for (char c : digits) {
    int digit = digitValue(c, base);
    if (digit < 0)
      break;
    value = value * base + digit;
    ++count;
  }
  if (count == 0)
    return 0;
  // A value that fits in 16 bits is a signed 16-bit number: &HFFFF is -1.
  if (value <= 0xFFFF && value >= 0x8000)
    value -= 0x10000;
  return value;
}

bool isPassedOver(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

/// The decimal number at the start of `text` with the blanks squeezed out,
/// in the form the standard conversion reads.
std::string decimalSpelling(std::string_view text) {
  std::string number;
  bool digits = false, point = false, exponent = false, exponentSign = false;
  for (char c : text) {
    if (isPassedOver(c))
      continue;
    if (number.empty() && (c == '+' || c == '-')) {
      if (c == '-')
        number += c;
      else
        number += '+';
    } else if (isDigit(c)) {
      number += c;
      if (!exponent)
        digits = true;
    } else if (c == '.' && !point && !exponent) {
      number += c;
      point = true;
    } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && !exponent && digits) {
      number += 'e';
      exponent = true;
    } else if ((c == '+' || c == '-') && exponent && number.back() == 'e' && !exponentSign) {
      number += c;
      exponentSign = true;
    } else {
      break;
    }
  }
  return digits ? number : std::string();
}

/// The value of the texts a logon list is made of: digits and blanks with a
/// sign in front, such as "  3", " 07" or "-12", read without building a
/// spelling for the standard conversion. False when a decimal point or an
/// exponent letter turns up, or there are too many digits to count exactly
/// in a double: the full reading takes those.
bool readWholeNumber(std::string_view text, double& value) {
  constexpr int kExactDigits = 15;
  bool started = false, negative = false;
  int digits = 0;
  uint64_t magnitude = 0;
  for (char c : text) {
    if (isPassedOver(c))
      continue;
    if (!started && (c == '+' || c == '-')) {
      negative = c == '-';
    } else if (isDigit(c)) {
      if (++digits > kExactDigits)
        return false;
      magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    } else if (c == '.' || c == 'e' || c == 'E' || c == 'd' || c == 'D') {
      return false;
    } else {
      break;
    }
    started = true;
  }
  // A sign without digits is no number, so it gives 0 and not -0.
  value = digits == 0 ? 0.0
          : negative  ? -static_cast<double>(magnitude)
                      : static_cast<double>(magnitude);
  return true;
}

}  // namespace

// No branch per byte: how many blanks lead changes from one call to the
// next.
int64_t shortWholeValue(std::string_view text) {
  switch (text.size()) {
    case 0:
      return short_whole::valueOf<0>(text.data());
    case 1:
      return short_whole::valueOf<1>(text.data());
    case 2:
      return short_whole::valueOf<2>(text.data());
    case 3:
      return short_whole::valueOf<3>(text.data());
    default:
      break;
  }
  if (text.size() > 8)
    return -1;
  int64_t magnitude = 0;
  bool digitSeen = false, other = false;
  for (char c : text) {
    unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    bool isDigit = digit < 10;
    other |= !isDigit & (c != ' ' || digitSeen);
    digitSeen |= isDigit;
    magnitude = magnitude * 10 + (isDigit ? digit : 0);
  }
  return other ? -1 : magnitude;
}

double numericValue(std::string_view text) {
  if (int64_t whole = shortWholeValue(text); whole >= 0)
    return static_cast<double>(whole);
  text = text.substr(0, kLookedAt);
  size_t start = 0;
  while (start < text.size() && isPassedOver(text[start]) && text[start] != '\r')
    ++start;
  text.remove_prefix(start);

  if (!text.empty() && text[0] == '&') {
    if (text.size() < 2)
      return 0;
    char letter = text[1];
    if (letter == 'h' || letter == 'H')
      return radixValue(text.substr(2), 16);
    if (letter == 'o' || letter == 'O')
      return radixValue(text.substr(2), 8);
    return 0;
  }

  double whole;
  if (readWholeNumber(text, whole))
    return whole;
  std::string number = decimalSpelling(text);
  if (number.empty())
    return 0;
  // Trim an exponent that never got its digits ("1e", "1e-"): it adds nothing.
  while (!number.empty() &&
         (number.back() == 'e' || number.back() == '+' || number.back() == '-')) {
    number.pop_back();
  }
  const char* begin = number.data();
  if (*begin == '+')
    ++begin;
  // Not std::from_chars: several C++ libraries still lack it for double, and
  // this reading gives the same correctly rounded value everywhere.
  double value = 0;
  auto [end, error] = fast_float::from_chars(begin, number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    bool negative = *begin == '-';
    bool tiny = number.find("e-") != std::string::npos;
    if (tiny)
      return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  }
  (void)end;
  return value;
}

int32_t roundToInt32(double value, std::string_view what) {
  // Sums of whole counters are whole already and need no rounding.
  if (value >= std::numeric_limits<int32_t>::min() &&
      value <= std::numeric_limits<int32_t>::max()) {
    int32_t whole = static_cast<int32_t>(value);
    if (whole == value)
      return whole;
  }
  double rounded = std::nearbyint(value);
  if (!(rounded >= std::numeric_limits<int32_t>::min() &&
        rounded <= std::numeric_limits<int32_t>::max())) {
    throw Failure(message::kOverflow, std::string(what));
  }
  return static_cast<int32_t>(rounded);
}

}  // namespace zentra
