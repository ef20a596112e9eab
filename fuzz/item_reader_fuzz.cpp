// The item reader over arbitrary bytes, delivered in blocks of varying size,
// against the second reading of the same rules over the whole buffer.
//
// Input: byte 0 picks the block size, byte 1 how often isAtEnd is asked
// between items and whether items come in pieces; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "testing/chopped_source.h"
#include "testing/gathered_pieces.h"
#include "testing/item_rules.h"
#include "textio/item_reader.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "item reader: %s\n", what);
    std::abort();
  }
}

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
  zentra::ItemRules reference(file);
  size_t matched = 0;  // how far the items so far reach into beforeMark
  while (true) {
    for (int k = 0; k <= endChecks; ++k)
      check(reader.isAtEnd() == reference.atEnd(), "isAtEnd differs");
    std::optional<zentra::RuleItem> expected = reference.next();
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
