#pragma once

// Readers over bytes in memory instead of a file.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "textio/block_input.h"
#include "textio/item_reader.h"
#include "textio/line_reader.h"

namespace zentra {

/// Hands out `bytes` in blocks as large as the reader asks for.
class StringSource : public BlockSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min(size, bytes_.size() - offset_);
    std::memcpy(buffer, bytes_.data() + offset_, n);
    offset_ += n;
    return n;
  }
  void seek(uint64_t offset) override { offset_ = static_cast<size_t>(offset); }

 private:
  std::string bytes_;
  size_t offset_ = 0;
};

inline std::unique_ptr<BlockSource> stringSource(std::string bytes) {
  return std::make_unique<StringSource>(std::move(bytes));
}

/// An item reader over `bytes`.
inline TextItemReader readerOver(std::string bytes) {
  return TextItemReader(stringSource(std::move(bytes)));
}

/// A line reader over `bytes`.
inline TextLineReader linesOver(std::string bytes) {
  return TextLineReader(stringSource(std::move(bytes)));
}

}  // namespace zentra
