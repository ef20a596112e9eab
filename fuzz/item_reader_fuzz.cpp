// The item reader over arbitrary bytes, delivered in blocks of varying size,
// against a plain second reading of the same rules over the whole buffer.
//
// Input: byte 0 picks the block size, byte 1 how often isAtEnd is asked
// between items and whether items come in pieces; the rest is the file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "testing/chopped_source.h"
#include "testing/gathered_pieces.h"
#include "textio/item_reader.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "item reader: %s\n", what);
    std::abort();
  }
}

struct ReferenceItem {
  std::string text;
  bool quoted = false;
  std::string collected;
};

/// The reading rules once more, by index over the bytes before the first
/// 0x1A, with no blocks and no pushed-back byte.
class ReferenceReader {
 public:
  explicit ReferenceReader(std::string_view file) : bytes_(file.substr(0, file.find('\x1a'))) {}

  bool atEnd() const { return at_ >= bytes_.size(); }

  /// The next item, or nothing where the program must fail with "Input
  /// past end of file".
  std::optional<ReferenceItem> next() {
    while (has() && bytes_[at_] == ' ')
      ++at_;
    if (!has())
      return std::nullopt;
    ReferenceItem item;
    if (bytes_[at_] == '"') {
      item.quoted = true;
      item.collected += '"';
      ++at_;
      while (has() && bytes_[at_] != '"') {
        if (bytes_[at_] != '\0')
          item.collected += bytes_[at_];
        ++at_;
      }
      if (has())
        ++at_;
      while (has() && bytes_[at_] == ' ')
        ++at_;
      if (has() && bytes_[at_] == ',') {
        ++at_;
      } else if (has() && bytes_[at_] == '\r') {
        ++at_;
        if (has() && bytes_[at_] == '\n')
          ++at_;
      }
    } else {
      bool lineFeedJustSeen = false;
      while (has()) {
        char c = bytes_[at_++];
        if (c == ',')
          break;
        if (c == '\0')
          continue;
        if (c == '\n') {
          lineFeedJustSeen = true;
          continue;
        }
        if (c == '\r' && lineFeedJustSeen) {
          lineFeedJustSeen = false;
          continue;
        }
        if (c == '\r') {
          if (has() && bytes_[at_] == '\n')
            ++at_;
          break;
        }
        lineFeedJustSeen = false;
        item.collected += c;
      }
    }
    item.text = form(item.collected);
    return item;
  }

 private:
  bool has() const { return at_ < bytes_.size(); }

  static std::string form(std::string_view collected) {
    size_t start = 0;
    while (start < collected.size() &&
           (collected[start] == ' ' || collected[start] == '\t' || collected[start] == '\n')) {
      ++start;
    }
    std::string_view rest = collected.substr(start);
    if (!rest.empty() && rest[0] == '"') {
      rest.remove_prefix(1);
      size_t close = rest.find('"');
      return std::string(close == std::string_view::npos ? rest : rest.substr(0, close));
    }
    size_t end = rest.size();
    while (end > 0 && rest[end - 1] == ' ')
      --end;
    return std::string(rest.substr(0, end));
  }

  std::string_view bytes_;
  size_t at_ = 0;
};

constexpr size_t kBlockSizes[] = {1, 2, 3, 7, 64, 511, 512, 4096, 1 << 20};

std::string readInPieces(zentra::TextItemReader& reader) {
  zentra::GatheredPieces gathered;
  reader.readItemInto(gathered);
  check(gathered.ended, "no last piece");
  check(!gathered.pieceAfterLast, "a piece after the last one");
  return gathered.text;
}

bool readFails(zentra::TextItemReader& reader) {
  try {
    reader.readItem();
  } catch (const zentra::Failure& failure) {
    check(failure.message() == zentra::message::kInputPastEnd, "wrong message at the end");
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2)
    return 0;
  const size_t block = kBlockSizes[data[0] % std::size(kBlockSizes)];
  const int endChecks = data[1] % 3;
  // Half the inputs read their items in pieces, holding only a few bytes,
  // so that every item is a long one.
  const bool inPieces = (data[1] / 3) % 2 == 1;
  const size_t hold = inPieces ? 1 + (data[1] / 6) % 8 : zentra::TextItemReader::kItemHold;
  const std::string_view file(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string_view beforeMark = file.substr(0, file.find('\x1a'));

  zentra::TextItemReader reader(
      std::make_unique<zentra::ChoppedSource>(file, std::vector<size_t>{block}), hold);
  ReferenceReader reference(file);
  size_t matched = 0;  // how far the items so far reach into beforeMark
  while (true) {
    for (int k = 0; k <= endChecks; ++k)
      check(reader.isAtEnd() == reference.atEnd(), "isAtEnd differs");
    std::optional<ReferenceItem> expected = reference.next();
    if (!expected) {
      check(readFails(reader), "an item was read past the end");
      check(reader.isAtEnd(), "not at the end after failing");
      return 0;
    }
    std::string item = inPieces ? readInPieces(reader) : reader.readItem();
    check(item == expected->text, "item differs");
    check(item.find('\x1a') == std::string::npos, "a byte from after 0x1A was delivered");
    check(item.find('\0') == std::string::npos, "an item holds a NUL");
    check(expected->quoted || expected->collected.find('\r') == std::string::npos,
          "a CR outside quotes was collected");
    check(expected->quoted || item.find('\r') == std::string::npos,
          "an item holds a CR outside quotes");
    // Items use each byte of the file at most once and in order.
    for (char c : item) {
      matched = beforeMark.find(c, matched);
      check(matched != std::string_view::npos, "an item holds bytes the file does not");
      ++matched;
    }
  }
}
