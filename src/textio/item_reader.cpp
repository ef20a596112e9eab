#include "textio/item_reader.h"

#include <cstring>
#include <utility>

#include "platform/files.h"
#include "textio/failure.h"

namespace zentra {
namespace {

constexpr size_t kBlockSize = 1 << 16;
constexpr int kEndOfFileMark = 0x1A;

class FileSource : public BlockSource {
 public:
  explicit FileSource(InputFile file) : file_(std::move(file)) {}
  size_t read(char* buffer, size_t size) override { return file_.read(buffer, size); }

 private:
  InputFile file_;
};

class StringSource : public BlockSource {
 public:
  explicit StringSource(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t read(char* buffer, size_t size) override {
    size_t n = std::min(size, bytes_.size() - offset_);
    std::memcpy(buffer, bytes_.data() + offset_, n);
    offset_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t offset_ = 0;
};

}  // namespace

TextItemReader::TextItemReader(std::unique_ptr<BlockSource> source)
    : source_(std::move(source)), buffer_(kBlockSize) {}

bool TextItemReader::refill() {
  if (atEnd_)
    return false;
  limit_ = source_->read(buffer_.data(), buffer_.size());
  position_ = 0;
  if (limit_ == 0)
    atEnd_ = true;
  return limit_ > 0;
}

// 0x1A is reported as the end and left in place, so no byte at or after it
// is ever delivered.
int TextItemReader::peekByte() {
  if (position_ == limit_ && !refill())
    return kEnd;
  unsigned char byte = static_cast<unsigned char>(buffer_[position_]);
  if (byte == kEndOfFileMark) {
    atEnd_ = true;
    return kEnd;
  }
  return byte;
}

int TextItemReader::nextByte() {
  int byte = peekByte();
  if (byte != kEnd)
    ++position_;
  return byte;
}

bool TextItemReader::isAtEnd() {
  return peekByte() == kEnd;
}

void TextItemReader::collectQuoted(std::string& collected) {
  collected += '"';
  while (true) {
    int byte = nextByte();
    if (byte == kEnd || byte == '"')
      break;
    if (byte != 0)
      collected += static_cast<char>(byte);
  }
  int byte = peekByte();
  while (byte == ' ') {
    ++position_;
    byte = peekByte();
  }
  if (byte == ',') {
    ++position_;
  } else if (byte == '\r') {
    ++position_;
    if (peekByte() == '\n')
      ++position_;
  }
}

void TextItemReader::collectUnquoted(std::string& collected) {
  bool afterLineFeed = false;
  while (true) {
    int byte = nextByte();
    if (byte == kEnd || byte == ',')
      return;
    if (byte == 0)
      continue;
    if (byte == '\n') {
      afterLineFeed = true;
      continue;
    }
    if (byte == '\r') {
      // A CR right after LFs belongs to a line end written backwards, which
      // runs the lines together instead of ending the item.
      if (afterLineFeed) {
        afterLineFeed = false;
        continue;
      }
      if (peekByte() == '\n')
        ++position_;
      return;
    }
    afterLineFeed = false;
    collected += static_cast<char>(byte);
  }
}

std::string TextItemReader::readItem() {
  int byte = peekByte();
  while (byte == ' ') {
    ++position_;
    byte = peekByte();
  }
  if (byte == kEnd)
    throw Failure(message::kInputPastEnd);
  std::string collected;
  if (byte == '"') {
    ++position_;
    collectQuoted(collected);
  } else {
    collectUnquoted(collected);
  }
  return formItem(collected);
}

std::string formItem(std::string_view collected) {
  size_t start = collected.find_first_not_of(" \t\n");
  if (start == std::string_view::npos)
    return {};
  collected.remove_prefix(start);
  if (collected.front() == '"') {
    collected.remove_prefix(1);
    return std::string(collected.substr(0, collected.find('"')));
  }
  size_t end = collected.find_last_not_of(' ');
  return std::string(collected.substr(0, end + 1));
}

TextItemReader openForReading(std::string_view boardName) {
  return TextItemReader(std::make_unique<FileSource>(InputFile(boardName)));
}

TextItemReader readerOver(std::string bytes) {
  return TextItemReader(std::make_unique<StringSource>(std::move(bytes)));
}

}  // namespace zentra
