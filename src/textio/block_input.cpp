/*
 * Feeds readers their text in blocks. An opened file is wrapped as a source, which BlockInput owns
 * and reads into one fixed buffer whenever peek finds the block used up.
 */
#include "textio/block_input.h"

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

#include "textio/board_files.h"

namespace zentra {
namespace {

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

}  // namespace

std::unique_ptr<BlockSource> streamSource(std::string_view boardName, FileSteps steps, FileUse use,
                                          NameSpelling spelling) {
  return std::make_unique<FileSource>(InputFile::stream(boardName, steps, use, spelling));
}

std::unique_ptr<BlockSource> streamSourceIfPresent(std::string_view boardName, FileSteps steps,
                                                   NameSpelling spelling) {
  std::optional<InputFile> file = InputFile::streamIfPresent(boardName, steps, spelling);
  if (!file)
    return nullptr;
  return std::make_unique<FileSource>(std::move(*file));
}

BlockInput::BlockInput(std::unique_ptr<BlockSource> source)
    : source_(std::move(source)), block_(kBlockSize) {}

void BlockInput::seek(uint64_t offset) {
  source_->seek(offset);
  blockOffset_ = offset;
  // Emptying the block makes the next peek refill from the new place instead of serving old bytes.
  position_ = limit_ = 0;
  atEnd_ = false;
}

bool BlockInput::refill() {
  if (atEnd_)
    return false;
  // The block is used up here, so its whole length counts; after a seek this adds 0.
  blockOffset_ += limit_;
  limit_ = source_->read(block_.data(), kBlockSize);
  position_ = 0;
  if (const void* mark = std::memchr(block_.data(), kEndOfFileMark, limit_)) {
    // Of "ab", 0x1A, "cd", limit_ becomes 2; the next refill returns false and offset() stays 2.
    limit_ = static_cast<size_t>(static_cast<const char*>(mark) - block_.data());
    atEnd_ = true;
  }
  // Only an empty block ends the data, not a short read.
  if (limit_ == 0)
    atEnd_ = true;
  return limit_ > 0;
}

}  // namespace zentra
