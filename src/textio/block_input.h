#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zentra {

/// Where a reader's bytes come from: a file, or a string in tests.
class BlockSource {
 public:
  virtual ~BlockSource() = default;
  /// Fills `buffer` with up to `size` bytes; 0 at the end.
  virtual size_t read(char* buffer, size_t size) = 0;
  /// The file as the system opened it, for a failure to name; empty for
  /// bytes that come from no file.
  virtual std::string name() const { return {}; }
};

/// The file named `boardName` (see hostPath), opened for reading.
std::unique_ptr<BlockSource> fileSource(std::string_view boardName);

/// Whether the data of `source`, up to its first 0x1A, holds a CR. Reads
/// no further than the first CR or 0x1A.
bool holdsCarriageReturn(BlockSource& source);

/// `source` with every LF turned into a CR.
std::unique_ptr<BlockSource> lineFeedsAsCarriageReturns(std::unique_ptr<BlockSource> source);

/// A text file as the readers see it: one block at a time, ending for good
/// at its physical end or at the first 0x1A, whichever comes first. The
/// line reader scans the block in place, the item reader peeks a byte at a
/// time; both step over what they have used.
class BlockInput {
 public:
  static constexpr int kEnd = -1;

  explicit BlockInput(std::unique_ptr<BlockSource> source);

  /// The next byte, not taken; kEnd once the data has ended. 0x1A is left
  /// in place, so no byte at or after it is ever delivered.
  int peek() {
    if (position_ == limit_ && !refill())
      return kEnd;
    unsigned char byte = static_cast<unsigned char>(buffer_[position_]);
    if (byte == kEndOfFileMark) {
      atEnd_ = true;
      return kEnd;
    }
    return byte;
  }

  /// The unread part of the block; only valid until the next peek.
  const char* next() const { return buffer_.data() + position_; }
  const char* blockEnd() const { return buffer_.data() + limit_; }
  /// Takes `count` bytes of the block.
  void skip(size_t count) { position_ += count; }
  /// The source's file, for a failure to name.
  std::string name() const { return source_->name(); }

 private:
  static constexpr int kEndOfFileMark = 0x1A;

  bool refill();

  std::unique_ptr<BlockSource> source_;
  std::vector<char> buffer_;
  size_t position_ = 0;
  size_t limit_ = 0;
  bool atEnd_ = false;
};

}  // namespace zentra
