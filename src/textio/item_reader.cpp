#include "textio/item_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/failure.h"
#include "platform/files.h"
#include "textio/byte_scan.h"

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

/// Where an unquoted run of plain bytes stops: a byte below 0x20 (every
/// control byte the unquoted rules act on is one, 0x1A included) or a
/// comma.
struct UnquotedStops {
  static bool of(unsigned char byte) { return byte < 0x20 || byte == ','; }
  static uint64_t inWord(uint64_t word) {
    return byte_scan::wordBelow(word, 0x20) | byte_scan::wordEquals(word, ',');
  }
  static byte_scan::Block inBlock(byte_scan::Block bytes) {
    return byte_scan::either(byte_scan::blockBelow(bytes, 0x20),
                             byte_scan::blockEquals(bytes, ','));
  }
};

/// Where a quoted run stops: the closing quote, a NUL to drop, or the
/// end-of-file mark.
struct QuotedStops {
  static bool of(unsigned char byte) { return byte == '"' || byte == 0 || byte == kEndOfFileMark; }
  static uint64_t inWord(uint64_t word) {
    return byte_scan::wordEquals(word, '"') | byte_scan::wordEquals(word, 0) |
           byte_scan::wordEquals(word, kEndOfFileMark);
  }
  static byte_scan::Block inBlock(byte_scan::Block bytes) {
    return byte_scan::either(
        byte_scan::either(byte_scan::blockEquals(bytes, '"'), byte_scan::blockEquals(bytes, 0)),
        byte_scan::blockEquals(bytes, kEndOfFileMark));
  }
};

/// How many blanks, tabs and LFs lead `bytes`: what forming drops first.
/// A plain loop: the usual item has nothing to drop, and the set search of
/// find_first_not_of costs a library call per byte it looks at.
size_t leadingToDrop(std::string_view bytes) {
  size_t start = 0;
  while (start < bytes.size() &&
         (bytes[start] == ' ' || bytes[start] == '\t' || bytes[start] == '\n'))
    ++start;
  return start;
}

/// The item's text within the collected bytes, as formItem forms it.
std::string_view formedText(std::string_view collected) {
  size_t start = leadingToDrop(collected);
  if (start == collected.size())
    return {};
  collected.remove_prefix(start);
  if (collected.front() == '"') {
    collected.remove_prefix(1);
    return collected.substr(0, collected.find('"'));
  }
  size_t end = collected.find_last_not_of(' ');
  return collected.substr(0, end + 1);
}

}  // namespace

/// Forms an item's text from its collected bytes as they come, by the same
/// rules as formedText, handing the text on in pieces. Trailing blanks are
/// only counted until a later byte shows that they are not trailing.
class ItemForm {
 public:
  explicit ItemForm(ItemPieces& pieces) : pieces_(pieces) {}

  bool started() const { return started_; }

  void feed(std::string_view bytes) {
    started_ = true;
    while (!bytes.empty()) {
      switch (state_) {
        case State::leading:
          bytes = skipLeading(bytes);
          break;
        case State::quoted:
          feedQuoted(bytes);
          return;
        case State::plain:
          feedPlain(bytes);
          return;
        case State::done:
          return;
      }
    }
  }

  void finish() { pieces_.take({}, true); }

 private:
  enum class State { leading, quoted, plain, done };

  std::string_view skipLeading(std::string_view bytes) {
    bytes.remove_prefix(leadingToDrop(bytes));
    if (bytes.empty())
      return bytes;
    if (bytes.front() == '"') {
      state_ = State::quoted;
      bytes.remove_prefix(1);
    } else {
      state_ = State::plain;
    }
    return bytes;
  }

  void feedQuoted(std::string_view bytes) {
    size_t quote = bytes.find('"');
    give(bytes.substr(0, quote));
    if (quote != std::string_view::npos)
      state_ = State::done;
  }

  void feedPlain(std::string_view bytes) {
    size_t last = bytes.find_last_not_of(' ');
    if (last == std::string_view::npos) {
      blanks_ += bytes.size();
      return;
    }
    static const std::string kBlanks(4096, ' ');
    while (blanks_ > 0) {
      size_t n = std::min(blanks_, kBlanks.size());
      give(std::string_view(kBlanks).substr(0, n));
      blanks_ -= n;
    }
    give(bytes.substr(0, last + 1));
    blanks_ = bytes.size() - last - 1;
  }

  void give(std::string_view piece) {
    if (!piece.empty())
      pieces_.take(piece, false);
  }

  ItemPieces& pieces_;
  State state_ = State::leading;
  size_t blanks_ = 0;
  bool started_ = false;
};

TextItemReader::TextItemReader(std::unique_ptr<BlockSource> source, size_t itemHold)
    : source_(std::move(source)), buffer_(kBlockSize), itemHold_(itemHold) {}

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

bool TextItemReader::isAtEnd() {
  return peekByte() == kEnd;
}

size_t TextItemReader::plainQuotedRun() const {
  return byte_scan::plainRun<QuotedStops>(buffer_.data() + position_, buffer_.data() + limit_);
}

size_t TextItemReader::plainUnquotedRun() const {
  return byte_scan::plainRun<UnquotedStops>(buffer_.data() + position_, buffer_.data() + limit_);
}

void TextItemReader::takeRun(std::string& collected, size_t length) {
  collected.append(buffer_.data() + position_, length);
  position_ += length;
  keepBounded();
}

void TextItemReader::keepBounded() {
  if (overflow_ && collected_.size() >= itemHold_) {
    overflow_->feed(collected_);
    collected_.clear();
  }
}

void TextItemReader::collectQuoted(std::string& collected) {
  collected += '"';
  while (true) {
    int byte = peekByte();
    if (byte == kEnd)
      break;
    if (size_t run = plainQuotedRun()) {
      takeRun(collected, run);
      continue;
    }
    ++position_;
    if (byte == '"')
      break;
    // What is left is a NUL, which is dropped.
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
    int byte = peekByte();
    if (byte == kEnd)
      return;
    if (size_t run = plainUnquotedRun()) {
      takeRun(collected, run);
      afterLineFeed = false;
      continue;
    }
    ++position_;
    if (byte == ',')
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
    keepBounded();
  }
}

std::string TextItemReader::readItem() {
  return std::string(readItemView());
}

std::string_view TextItemReader::readItemView() {
  return formedText(collectItem());
}

void TextItemReader::readItemInto(ItemPieces& pieces) {
  ItemForm form(pieces);
  overflow_ = &form;
  struct Restore {
    ItemForm*& slot;
    ~Restore() { slot = nullptr; }
  } restore{overflow_};
  std::string_view bytes = collectItem();
  if (!form.started()) {
    pieces.take(formedText(bytes), true);
    return;
  }
  form.feed(bytes);
  form.finish();
}

// The bytes of the next item before forming: where they lie in the block
// when they can, else gathered in collected_.
std::string_view TextItemReader::collectItem() {
  int byte = peekByte();
  while (byte == ' ') {
    ++position_;
    byte = peekByte();
  }
  if (byte == kEnd)
    throw Failure(message::kInputPastEnd);
  // Bytes that cannot be handed out in place are gathered in one buffer
  // kept from item to item, so a long list costs no allocation per item.
  collected_.clear();
  if (byte == '"') {
    ++position_;
    collectQuoted(collected_);
  } else {
    size_t run = plainUnquotedRun();
    if (size_t after = endInPlace(position_ + run)) {
      std::string_view bytes(buffer_.data() + position_, run);
      position_ = after;
      return bytes;
    }
    takeRun(collected_, run);
    collectUnquoted(collected_);
  }
  return collected_;
}

// The usual item is plain bytes ended by a comma or a CR, all inside the
// block, and is handed out where it lies. The CR's LF must be in the block
// too: looking into the next one would overwrite the item.
size_t TextItemReader::endInPlace(size_t stop) const {
  if (stop + 1 >= limit_)
    return 0;
  char byte = buffer_[stop];
  if (byte == ',')
    return stop + 1;
  if (byte != '\r')
    return 0;
  return buffer_[stop + 1] == '\n' ? stop + 2 : stop + 1;
}

std::string formItem(std::string_view collected) {
  return std::string(formedText(collected));
}

TextItemReader openForReading(std::string_view boardName) {
  return TextItemReader(std::make_unique<FileSource>(InputFile(boardName)));
}

TextItemReader readerOver(std::string bytes, size_t itemHold) {
  return TextItemReader(std::make_unique<StringSource>(std::move(bytes)), itemHold);
}

}  // namespace zentra
