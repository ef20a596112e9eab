// The settings file's items over arbitrary bytes, delivered in blocks of
// varying size and read as the program reads the settings file, against
// the second reading of the same rules over the whole buffer.
//
// Input: byte 0 picks the block size; the rest is the file.

#include <algorithm>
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
#include "settings/settings_file.h"
#include "testing/chopped_source.h"
#include "testing/item_rules.h"
#include "textio/block_input.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "item reader: %s\n", what);
    std::abort();
  }
}

constexpr size_t kBlockSizes[] = {1, 2, 3, 7, 64, 511, 512, 4096, 1 << 20};

bool readFails(zentra::TextItemReader& reader) {
  try {
    reader.readItem();
  } catch (const zentra::Failure& failure) {
    check(failure.message() == zentra::message::kInputPastEnd, "wrong message at the end");
    return true;
  }
  return false;
}

bool tooLong(zentra::TextItemReader& reader) {
  try {
    reader.readItem();
  } catch (const zentra::Failure& failure) {
    check(failure.message() == zentra::message::kOutOfMemory, "wrong message for a long item");
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1)
    return 0;
  const std::vector<size_t> blocks{kBlockSizes[data[0] % std::size(kBlockSizes)]};
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  // A UTF-8 byte-order mark in front is no part of the first item.
  const std::string_view body = file.starts_with("\xEF\xBB\xBF") ? file.substr(3) : file;
  const std::string_view beforeMark = body.substr(0, body.find('\x1a'));

  zentra::TextItemReader reader =
      zentra::settingsItems(std::make_unique<zentra::ChoppedSource>(file, blocks));
  zentra::ItemRules reference(body);
  size_t matched = 0;  // how far the items so far reach into beforeMark
  while (true) {
    std::optional<zentra::RuleItem> expected = reference.next();
    if (!expected) {
      check(readFails(reader), "an item was read past the end");
      check(readFails(reader), "the end did not last");
      return 0;
    }
    if (expected->tooLong) {
      check(tooLong(reader), "an item over the limit was given");
      return 0;
    }
    std::string item = reader.readItem();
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
