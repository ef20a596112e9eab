// numericValue over arbitrary texts, against a plain second reading of the
// rules: the decimal number is spelled out cleanly and handed to strtod,
// the "&H" and "&O" forms are added up in integers.

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "textio/numeric_value.h"

namespace {

void check(bool condition, const char* what, std::string_view text, double got) {
  if (!condition) {
    std::fprintf(stderr, "numericValue: %s (got %.17g for %zu bytes)\n", what, got, text.size());
    std::abort();
  }
}

bool isSkipped(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int digitIn(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

/// What the second reading expects. `exact` is unset where the rules leave
/// the value open; `atLeast` then holds a bound that the choice documented
/// in the header still promises, if any.
struct Expected {
  std::optional<double> exact;
  std::optional<double> atLeast;
};

Expected radixReading(std::string_view digits, int base) {
  uint64_t value = 0;
  size_t count = 0;
  bool wide = false;
  for (char c : digits) {
    int digit = digitIn(c, base);
    if (digit < 0)
      break;
    ++count;
    value = value * base + digit;
    if (value > 0xFFFF) {
      wide = true;
      value = 0;
    }
  }
  if (count == 0)
    return {};
  if (wide)
    return {std::nullopt, 65536.0};
  return {static_cast<double>(value >= 0x8000 ? static_cast<int64_t>(value) - 0x10000
                                              : static_cast<int64_t>(value)),
          std::nullopt};
}

Expected decimalReading(std::string_view text) {
  // Sign, mantissa, exponent letter, exponent sign, exponent digits, each
  // at most once and in this order; blanks, tabs, CR and LF vanish.
  enum Stage { sign, mantissa, exponentSign, exponentDigits } stage = sign;
  std::string spelling;
  bool digits = false, point = false;
  for (char c : text) {
    if (isSkipped(c))
      continue;
    if (stage == sign && (c == '+' || c == '-')) {
      spelling += c;
      stage = mantissa;
    } else if ((stage == sign || stage == mantissa) && c >= '0' && c <= '9') {
      spelling += c;
      digits = true;
      stage = mantissa;
    } else if ((stage == sign || stage == mantissa) && c == '.' && !point) {
      spelling += c;
      point = true;
      stage = mantissa;
    } else if (stage == mantissa && digits && (c == 'E' || c == 'e' || c == 'D' || c == 'd')) {
      spelling += 'e';
      stage = exponentSign;
    } else if (stage == exponentSign && (c == '+' || c == '-')) {
      spelling += c;
      stage = exponentDigits;
    } else if ((stage == exponentSign || stage == exponentDigits) && c >= '0' && c <= '9') {
      spelling += c;
      stage = exponentDigits;
    } else {
      break;
    }
  }
  if (!digits)
    return {0.0, std::nullopt};
  // An exponent letter without digits adds nothing.
  while (spelling.back() == 'e' || spelling.back() == '+' || spelling.back() == '-')
    spelling.pop_back();
  errno = 0;
  double value = std::strtod(spelling.c_str(), nullptr);
  if (errno == ERANGE)
    return {};  // beyond what a double holds: left to the implementation
  return {value, std::nullopt};
}

Expected secondReading(std::string_view text) {
  text = text.substr(0, 255);
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\n'))
    ++start;
  std::string_view rest = text.substr(start);
  if (!rest.empty() && rest[0] == '&') {
    if (rest.size() >= 2 && (rest[1] == 'H' || rest[1] == 'h'))
      return radixReading(rest.substr(2), 16);
    if (rest.size() >= 2 && (rest[1] == 'O' || rest[1] == 'o'))
      return radixReading(rest.substr(2), 8);
    return {};
  }
  return decimalReading(rest);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double got = zentra::numericValue(text);
  const Expected expected = secondReading(text);
  check(!std::isnan(got), "not a number", text, got);
  if (expected.exact)
    check(got == *expected.exact, "value differs", text, got);
  if (expected.atLeast)
    check(got >= *expected.atLeast, "wide value below 16 bits", text, got);
  return 0;
}
