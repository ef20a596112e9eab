#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "textio/board_files.h"
#include "view/output_bytes.h"

namespace zentra::view {

/// Bytes kept in the program's scratch file (see zentra::ScratchFile), so
/// that an output of any size costs no more memory than a block, and
/// nothing is left of it however the program ends.
class ScratchBytes : public OutputBytes {
 public:
  void append(std::string_view bytes) override;
  uint64_t size() const override { return size_; }
  void cutTo(uint64_t size) override;

  /// Hands every byte held, from the first, to `take` block by block.
  void readBack(const std::function<void(std::string_view)>& take);

 private:
  void flush();

  zentra::ScratchFile file_;
  std::string buffer_;
  // Bytes held, the buffer's included.
  uint64_t size_ = 0;
};

}  // namespace zentra::view
