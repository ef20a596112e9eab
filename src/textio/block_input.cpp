#include "textio/block_input.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "textio/board_files.h"

namespace zentra {
namespace {

constexpr size_t kBlockSize = BlockInput::kBlockSize;
constexpr char kEndOfFileMark = BlockInput::kEndOfFileMark;

class FileSource : public BlockSource {
 public:
  explicit FileSource(InputFile file) : file_(std::move(file)) {}
  size_t read(char* buffer, size_t size) override { return file_.read(buffer, size); }
  bool canSeek() const override { return file_.canSeek(); }
  void seek(uint64_t offset) override { file_.seek(offset); }
  std::string name() const override { return file_.path(); }
  Step readingStep() const override { return file_.steps().transfer; }

 private:
  InputFile file_;
};

class LineFeedsAsCarriageReturns : public BlockSource {
 public:
  explicit LineFeedsAsCarriageReturns(std::unique_ptr<BlockSource> source)
      : source_(std::move(source)) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = source_->read(buffer, size);
    std::replace(buffer, buffer + n, '\n', '\r');
    return n;
  }
  bool canSeek() const override { return source_->canSeek(); }
  void seek(uint64_t offset) override { source_->seek(offset); }
  std::string name() const override { return source_->name(); }
  Step readingStep() const override { return source_->readingStep(); }

 private:
  std::unique_ptr<BlockSource> source_;
};

}  // namespace

bool holdsCarriageReturn(BlockSource& source) {
  std::vector<char> block(kBlockSize);
  while (size_t n = source.read(block.data(), kBlockSize)) {
    const char* begin = block.data();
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

std::unique_ptr<BlockSource> fileSource(std::string_view boardName, FileSteps steps, FileUse use) {
  return std::make_unique<FileSource>(InputFile(boardName, steps, use));
}

std::unique_ptr<BlockSource> streamSource(std::string_view boardName, FileSteps steps, FileUse use,
                                          NameSpelling spelling) {
  return std::make_unique<FileSource>(InputFile::stream(boardName, steps, use, spelling));
}

BlockInput::BlockInput(std::unique_ptr<BlockSource> source)
    : source_(std::move(source)), block_(kBlockSize) {}

void BlockInput::seek(uint64_t offset) {
  source_->seek(offset);
  blockOffset_ = offset;
  position_ = limit_ = 0;
  atEnd_ = false;
}

bool BlockInput::refill() {
  if (atEnd_)
    return false;
  blockOffset_ += limit_;
  limit_ = source_->read(block_.data(), kBlockSize);
  position_ = 0;
  if (const void* mark = std::memchr(block_.data(), kEndOfFileMark, limit_)) {
    limit_ = static_cast<size_t>(static_cast<const char*>(mark) - block_.data());
    atEnd_ = true;
  }
  if (limit_ == 0)
    atEnd_ = true;
  return limit_ > 0;
}

}  // namespace zentra
