#pragma once

// Random files for holding a reader to a second reading of its rules.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace zentra {

/// `length` bytes drawn from `alphabet`. The end-of-file mark 0x1A ends
/// everything, so a drawn one is kept only once in `markOneIn` draws, and
/// is otherwise a plain 'q', to leave something to read.
inline std::string randomList(std::mt19937& random, size_t length, std::string_view alphabet,
                              int markOneIn) {
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> rare(0, markOneIn - 1);
  std::string bytes;
  for (size_t i = 0; i < length; ++i) {
    char c = alphabet[pick(random)];
    bytes += c == '\x1a' && rare(random) != 0 ? 'q' : c;
  }
  return bytes;
}

}  // namespace zentra
