#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zentra {

/// The number written at the start of `text`, 0 when there is none.
/// Decimal numbers may have blanks anywhere ("1 2" is 12), a sign, one
/// decimal point and an E or D exponent; "&H" and "&O" introduce
/// hexadecimal and octal whole numbers, 16-bit values read as signed.
double numericValue(std::string_view text);

namespace short_whole {

/// What a byte is to a short whole number: a digit (its value), a blank,
/// or anything else.
inline constexpr uint8_t kBlank = 10;
inline constexpr uint8_t kOther = 11;
extern const std::array<uint8_t, 256> kKindOfByte;

/// The kinds of three bytes packed four bits each, the first highest.
inline constexpr unsigned kKindBits = 4;
inline constexpr size_t kPackedBytes = 3;
inline constexpr unsigned kPackedMask = (1u << (kKindBits * kPackedBytes)) - 1;

/// The value of three packed kinds that are blanks and then digits, or -1
/// for anything else: a blank after a digit is passed over by the rules,
/// and such rare texts take numericValue's long way.
extern const std::array<int16_t, kPackedMask + 1> kValueOfKinds;

/// shortWholeValue of `n` bytes, at most three: a few table look-ups, with
/// blanks in front to make up three, since leading blanks change nothing.
template <size_t n>
inline int valueOf(const char* text) {
  static_assert(n <= kPackedBytes);
  auto kind = [text](size_t i) -> unsigned {
    return kKindOfByte[static_cast<unsigned char>(text[i])];
  };
  unsigned packed = (kBlank << 8) | (kBlank << 4) | kBlank;
  if constexpr (n == 1)
    packed = (kBlank << 8) | (kBlank << 4) | kind(0);
  if constexpr (n == 2)
    packed = (kBlank << 8) | (kind(0) << 4) | kind(1);
  if constexpr (n == 3)
    packed = (kind(0) << 8) | (kind(1) << 4) | kind(2);
  return kValueOfKinds[packed];
}

}  // namespace short_whole

/// The value of a short text of digits with blanks in front, such as " 07"
/// or "14", the form of nearly every field of a logon list; -1 for any
/// other text. Where it gives a value, numericValue gives the same, and
/// code summing a million fields can stay in whole numbers.
int64_t shortWholeValue(std::string_view text);

/// shortWholeValue, inline and quickest for texts `usual` bytes long, at
/// most three, such as the fields of a logon record.
template <size_t usual>
inline int64_t shortWholeValue(std::string_view text) {
  if (text.size() == usual)
    return short_whole::valueOf<usual>(text.data());
  return shortWholeValue(text);
}

/// Rounds to the nearest integer, a half going to the even neighbour.
/// Throws "Overflow", naming the quantity `what`, when the result leaves
/// the 32-bit signed range.
int32_t roundToInt32(double value, std::string_view what);

}  // namespace zentra
