#pragma once

// Finding the first stop byte in a run of plain ones: eight bytes at a time
// in a machine word and, where the processor has SSE2, sixteen at a time.
// A logon list is a few million such runs, and a byte-by-byte loop would
// take most of a graph run.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zentra::byte_scan {

inline constexpr uint64_t kOnes = 0x0101010101010101u;
inline constexpr uint64_t kHighBits = 0x8080808080808080u;

/// High bit set in each byte of `word` equal to `value`. A borrow can only
/// mark bytes above a real match, so the lowest mark is always exact.
constexpr uint64_t wordEquals(uint64_t word, unsigned char value) {
  uint64_t matchesAreZero = word ^ (kOnes * value);
  return (matchesAreZero - kOnes) & ~matchesAreZero & kHighBits;
}

#if defined(__SSE2__)
/// Sixteen bytes, or sixteen marks of all ones or all zeros.
using Block = __m128i;
inline Block blockEquals(Block bytes, unsigned char value) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(value)));
}
inline Block either(Block a, Block b) {
  return _mm_or_si128(a, b);
}
#else
// Without SSE2 blocks are never scanned, and the rules for them only need
// to compile.
struct Block {};
inline Block blockEquals(Block, unsigned char) {
  return {};
}
inline Block either(Block, Block) {
  return {};
}
#endif

/// How many bytes from `begin` come before the first stop. `Stops` gives
/// the rule three times: `of(byte)`, `inWord(word)` marking stops as
/// wordEquals does, and `inBlock(block)` marking them as blockEquals does.
template <typename Stops>
size_t plainRun(const char* begin, const char* end) {
  const char* p = begin;
#if defined(__SSE2__)
  while (end - p >= 16) {
    Block bytes = _mm_loadu_si128(reinterpret_cast<const Block*>(p));
    if (int stops = _mm_movemask_epi8(Stops::inBlock(bytes)))
      return static_cast<size_t>(p - begin) + std::countr_zero(static_cast<unsigned>(stops));
    p += 16;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      if (uint64_t stops = Stops::inWord(word))
        return static_cast<size_t>(p - begin) + std::countr_zero(stops) / 8;
      p += 8;
    }
  }
  while (p != end && !Stops::of(static_cast<unsigned char>(*p)))
    ++p;
  return static_cast<size_t>(p - begin);
}

}  // namespace zentra::byte_scan
