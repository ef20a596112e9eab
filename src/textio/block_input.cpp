/*
 * Feeds text to the readers block by block: a source fills the buffer and BlockInput cuts it at
 * the first 0x1A. Sources stack, so the line feed conversion wraps another source and passes
 * reads, reopening and the name on to it. A Failure thrown while a file is opened or read passes
 * through uncaught.
 */
#include "textio/block_input.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "textio/board_files.h"

namespace zentra {
namespace {

constexpr size_t kBlockSize = BlockInput::kBlockSize;
constexpr char kEndOfFileMark = BlockInput::kEndOfFileMark;

class FileSource : public BlockSource {
 public:
  explicit FileSource(std::string_view boardName) : boardName_(boardName), file_(boardName) {}
  size_t read(char* buffer, size_t size) override { return file_.read(buffer, size); }
  std::unique_ptr<BlockSource> reopen() const override {
    // Opens by the board's name, not by path(), because the constructor does the name mapping
    // itself.
    return std::make_unique<FileSource>(boardName_);
  }
  std::string name() const override { return file_.path(); }

 private:
  std::string boardName_;
  InputFile file_;
};

class LineFeedsAsCarriageReturns : public BlockSource {
 public:
  explicit LineFeedsAsCarriageReturns(std::unique_ptr<BlockSource> source)
      : source_(std::move(source)) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = source_->read(buffer, size);
    // One byte for one, so offsets stay those of the source; CR LF becomes two CRs.
    std::replace(buffer, buffer + n, '\n', '\r');
    return n;
  }
  std::unique_ptr<BlockSource> reopen() const override {
    return std::make_unique<LineFeedsAsCarriageReturns>(source_->reopen());
  }
  std::string name() const override { return source_->name(); }

 private:
  std::unique_ptr<BlockSource> source_;
};

}  // namespace

// Uses up what it reads: a caller that wants the data from its start needs reopen().
bool holdsCarriageReturn(BlockSource& source) {
  std::unique_ptr<char[]> block(new char[kBlockSize]);
  while (size_t n = source.read(block.get(), kBlockSize)) {
    const char* begin = block.get();
    const char* end = begin + n;
    const char* stop =
        std::find_if(begin, end, [](char c) { return c == '\r' || c == kEndOfFileMark; });
    if (stop != end)
      return *stop == '\r';
  }
  return false;
}

std::unique_ptr<BlockSource> lineFeedsAsCarriageReturns(std::unique_ptr<BlockSource> source) {
  return std::make_unique<LineFeedsAsCarriageReturns>(std::move(source));
}

std::unique_ptr<BlockSource> fileSource(std::string_view boardName) {
  return std::make_unique<FileSource>(boardName);
}

BlockInput::BlockInput(std::unique_ptr<BlockSource> source)
    : source_(std::move(source)), buffer_(new char[kBlockSize + 1]) {
  buffer_[0] = 0;
}

bool BlockInput::refill() {
  if (atEnd_)
    return false;
  // Must precede the read, while limit_ is still the old block's length: after a full first block
  // the second starts at 65536.
  blockOffset_ += limit_;
  limit_ = source_->read(buffer_.get(), kBlockSize);
  position_ = 0;
  // A mark at index 5 leaves bytes 0 to 4; at index 0 nothing is left and the refill returns
  // false.
  if (const void* mark = std::memchr(buffer_.get(), kEndOfFileMark, limit_)) {
    limit_ = static_cast<size_t>(static_cast<const char*>(mark) - buffer_.get());
    atEnd_ = true;
  }
  // Fits even after a full block, since the buffer has one byte more than kBlockSize.
  buffer_[limit_] = 0;
  if (limit_ == 0)
    atEnd_ = true;
  return limit_ > 0;
}

}  // namespace zentra
