#pragma once

// A file handed to a reader in blocks of chosen sizes, so that every line
// end, quote and 0x1A can be made to fall on a block's edge.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "textio/block_input.h"

namespace zentra {

/// Hands out `bytes` in blocks of the sizes given, over and over.
class ChoppedSource : public BlockSource {
 public:
  ChoppedSource(std::string_view bytes, std::vector<size_t> sizes)
      : bytes_(bytes), sizes_(std::move(sizes)) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min({size, sizes_[next_++ % sizes_.size()], bytes_.size() - offset_});
    std::memcpy(buffer, bytes_.data() + offset_, n);
    offset_ += n;
    return n;
  }
  void seek(uint64_t offset) override { offset_ = static_cast<size_t>(offset); }

 private:
  std::string bytes_;
  std::vector<size_t> sizes_;
  size_t next_ = 0;
  size_t offset_ = 0;
};

}  // namespace zentra
