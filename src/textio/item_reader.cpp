#include "textio/item_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/failure.h"
#include "textio/byte_scan.h"

namespace zentra {
namespace {

constexpr int kEndOfFileMark = 0x1A;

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
/// rules as formedText, handing the text on in pieces.
class ItemForm {
 public:
  explicit ItemForm(ItemPieces& pieces) : text_(pieces) {}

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
          text_.feed(bytes);
          return;
        case State::done:
          return;
      }
    }
  }

  void finish() { text_.finish(); }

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

  // Blanks inside quotes are kept, so what goes out here is never trimmed.
  void feedQuoted(std::string_view bytes) {
    size_t quote = bytes.find('"');
    text_.give(bytes.substr(0, quote));
    if (quote != std::string_view::npos)
      state_ = State::done;
  }

  TrailingBlankTrim text_;
  State state_ = State::leading;
  bool started_ = false;
};

TextItemReader::TextItemReader(std::unique_ptr<BlockSource> source, size_t itemHold)
    : input_(std::move(source)), itemHold_(itemHold) {}

bool TextItemReader::isAtEnd() {
  return input_.peek() == kEnd;
}

size_t TextItemReader::plainQuotedRun() const {
  return byte_scan::plainRun<QuotedStops>(input_.next(), input_.blockEnd());
}

size_t TextItemReader::plainUnquotedRun() const {
  return byte_scan::plainRun<UnquotedStops>(input_.next(), input_.blockEnd());
}

void TextItemReader::takeRun(std::string& collected, size_t length) {
  collected.append(input_.next(), length);
  input_.skip(length);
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
    int byte = input_.peek();
    if (byte == kEnd)
      break;
    if (size_t run = plainQuotedRun()) {
      takeRun(collected, run);
      continue;
    }
    input_.skip(1);
    if (byte == '"')
      break;
    // What is left is a NUL, which is dropped.
  }
  int byte = input_.peek();
  while (byte == ' ') {
    input_.skip(1);
    byte = input_.peek();
  }
  if (byte == ',') {
    input_.skip(1);
  } else if (byte == '\r') {
    input_.skip(1);
    if (input_.peek() == '\n')
      input_.skip(1);
  }
}

void TextItemReader::collectUnquoted(std::string& collected) {
  bool afterLineFeed = false;
  while (true) {
    int byte = input_.peek();
    if (byte == kEnd)
      return;
    if (size_t run = plainUnquotedRun()) {
      takeRun(collected, run);
      afterLineFeed = false;
      continue;
    }
    input_.skip(1);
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
      if (input_.peek() == '\n')
        input_.skip(1);
      return;
    }
    afterLineFeed = false;
    collected += static_cast<char>(byte);
    keepBounded();
  }
}

std::string TextItemReader::readItem() {
  return std::string(formedText(collectItem()));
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
  int byte = input_.peek();
  while (byte == ' ') {
    input_.skip(1);
    byte = input_.peek();
  }
  if (byte == kEnd)
    throw Failure(message::kInputPastEnd, input_.name());
  // Bytes that cannot be handed out in place are gathered in one buffer
  // kept from item to item, so a long list costs no allocation per item.
  collected_.clear();
  if (byte == '"') {
    input_.skip(1);
    collectQuoted(collected_);
  } else {
    size_t run = plainUnquotedRun();
    if (size_t after = endInPlace(run)) {
      std::string_view bytes(input_.next(), run);
      input_.skip(after);
      return bytes;
    }
    takeRun(collected_, run);
    collectUnquoted(collected_);
  }
  return collected_;
}

// The usual item is plain bytes ended by a comma or a CR, all inside the
// block, and is handed out where it lies. The CR's LF must be in the block
// too: looking into the next one would overwrite the item. Gives how many
// bytes the item and its end take, or 0.
size_t TextItemReader::endInPlace(size_t run) const {
  const char* stop = input_.next() + run;
  if (input_.blockEnd() - stop < 2)
    return 0;
  if (*stop == ',')
    return run + 1;
  if (*stop != '\r')
    return 0;
  return stop[1] == '\n' ? run + 2 : run + 1;
}

std::string formItem(std::string_view collected) {
  return std::string(formedText(collected));
}

TextItemReader openForReading(std::string_view boardName) {
  return TextItemReader(fileSource(boardName));
}

TextItemReader openForReadingAnyLineEnds(std::string_view boardName) {
  bool lineFeedsOnly = !holdsCarriageReturn(*fileSource(boardName));
  std::unique_ptr<BlockSource> source = fileSource(boardName);
  if (lineFeedsOnly)
    source = lineFeedsAsCarriageReturns(std::move(source));
  return TextItemReader(std::move(source));
}

}  // namespace zentra
