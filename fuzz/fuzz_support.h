#pragma once

// What the whole-program fuzz targets share: failing loudly, reading a file
// back, and a scratch board of their own.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace fuzz_support {

/// Stops the fuzzer with `what` when `condition` does not hold.
inline void check(const char* target, bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
  }
}

inline std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// A directory "board" inside a fresh one, removed with it when the fuzzer
/// exits, so runs never touch files of the machine. In memory where there
/// is room: every run syncs the file it writes, which a disk makes slow.
inline std::filesystem::path scratchBoard(const char* target) {
  static std::filesystem::path top;
  char inMemory[] = "/dev/shm/zentra-fuzz-XXXXXX";
  char onDisk[] = "/tmp/zentra-fuzz-XXXXXX";
  char* made = mkdtemp(inMemory);
  if (made == nullptr)
    made = mkdtemp(onDisk);
  check(target, made != nullptr, "no scratch directory");
  top = made;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(top, ignored);
  });
  return top / "board";
}

}  // namespace fuzz_support
