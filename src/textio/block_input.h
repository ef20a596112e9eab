#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "textio/file_rules.h"

namespace zentra {

/// Where a reader's bytes come from: a file, or a string in tests.
class BlockSource {
 public:
  virtual ~BlockSource() = default;
  /// Fills `buffer` with up to `size` bytes; 0 at the end.
  virtual size_t read(char* buffer, size_t size) = 0;
  /// Whether seek can go back to bytes already read: not in a pipe.
  virtual bool canSeek() const { return true; }
  /// Goes on reading at `offset` bytes from the first, for a reader that
  /// must see again what it chose not to hold.
  virtual void seek(uint64_t offset) = 0;
  /// The file as the system opened it, for a failure to name; empty for
  /// bytes that come from no file.
  virtual std::string name() const { return {}; }
  /// The step that reading it is, for a failure to stand for.
  virtual Step readingStep() const { return Step::anywhere; }
};

/// The file named `boardName` (see hostPath), spelt as `spelling` says,
/// opened by the rule of openStreamForReading; its failures stand for the
/// steps of `steps`. It is a file of `use` to the rules of file_rules.h.
std::unique_ptr<BlockSource> streamSource(std::string_view boardName, FileSteps steps,
                                          FileUse use = FileUse::read,
                                          NameSpelling spelling = NameSpelling::board);
/// The same, or null when the file is not there (see InputFile::streamIfPresent).
std::unique_ptr<BlockSource> streamSourceIfPresent(std::string_view boardName, FileSteps steps,
                                                   NameSpelling spelling = NameSpelling::board);

/// A text file as the readers see it: one block at a time, ending for good
/// at its physical end or at the first 0x1A, whichever comes first, so no
/// byte at or after a 0x1A is ever delivered. The line reader looks through
/// the block in place, the item reader peeks a byte at a time; both step
/// over what they have used.
class BlockInput {
 public:
  static constexpr int kEnd = -1;
  static constexpr size_t kBlockSize = 1 << 16;
  /// The byte that ends a text file, whatever follows it.
  static constexpr char kEndOfFileMark = 0x1A;

  explicit BlockInput(std::unique_ptr<BlockSource> source);

  /// The next byte, not taken; kEnd once the data has ended.
  int peek() {
    if (position_ == limit_ && !refill())
      return kEnd;
    return static_cast<unsigned char>(block_[position_]);
  }

  /// The unread part of the block in hand; only valid until the next peek.
  const char* next() const { return block_.data() + position_; }
  const char* blockEnd() const { return block_.data() + limit_; }
  /// Takes `count` bytes of the block.
  void skip(size_t count) { position_ += count; }
  /// How many bytes have been taken since the start of the data.
  uint64_t offset() const { return blockOffset_ + position_; }
  /// Whether seek can go back.
  bool canSeek() const { return source_->canSeek(); }
  /// Goes on at `offset` bytes from the start of the data, which must lie
  /// before the end found so far.
  void seek(uint64_t offset);
  /// The source's file, for a failure to name.
  std::string name() const { return source_->name(); }
  Step readingStep() const { return source_->readingStep(); }

 private:
  bool refill();

  std::unique_ptr<BlockSource> source_;
  std::vector<char> block_;
  size_t position_ = 0;
  size_t limit_ = 0;
  uint64_t blockOffset_ = 0;
  bool atEnd_ = false;
};

}  // namespace zentra
