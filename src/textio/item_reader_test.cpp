#include "textio/item_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "testing/chopped_source.h"
#include "testing/string_source.h"

namespace zentra {
namespace {

/// Every item `reader` gives of `bytes`, up to the "Input past end of
/// file" that must follow the last one.
std::vector<std::string> itemsOf(TextItemReader reader, const std::string& bytes) {
  std::vector<std::string> items;
  try {
    while (true)
      items.push_back(reader.readItem());
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kInputPastEnd) << testing::PrintToString(bytes);
  }
  return items;
}

std::vector<std::string> itemsOf(const std::string& bytes) {
  return itemsOf(readerOver(bytes), bytes);
}

using Items = std::vector<std::string>;

TEST(TextItemReaderTest, ItemsOfFiles) {
  struct Case {
    std::string bytes;
    Items items;
  } cases[] = {
      {"a,b\r\n", {"a", "b"}},
      {"12:30, 5\r\n", {"12:30", "5"}},
      {"   \r\n", {""}},
      {"\r\n", {""}},
      {"  \t lead and trail  \r\n", {"lead and trail"}},
      {"trailing tab\t\r\n", {"trailing tab\t"}},
      {"\"a, b \"\r\n", {"a, b "}},
      {"\"ab\"cd\r\n", {"ab", "cd"}},
      {"\"ab\"  ,cd\r\n", {"ab", "cd"}},
      {"\"multi\r\nline\"\r\n", {"multi\r\nline"}},
      {"\"unclosed", {"unclosed"}},
      {"\t\"tabbed\" rest\r\n", {"tabbed"}},
      {"one\rtwo\r", {"one", "two"}},
      {"last line", {"last line"}},
      {"a\r\n\x1a"
       "b\r\n",
       {"a"}},
      {"a\r\n   ", {"a"}},
      {"a\r\n\x1a   ", {"a"}},
      {"a\x1a"
       "b",
       {"a"}},
      {"\"a\x1a"
       "b\"",
       {"a"}},
      {"", {}},
      {"\x1a"
       "abc",
       {}},
      {"x,\r\n", {"x", ""}},
      {",,", {"", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(itemsOf(c.bytes), c.items) << testing::PrintToString(c.bytes);
  }
}

TEST(TextItemReaderTest, NulBytesAreDropped) {
  EXPECT_EQ(itemsOf(std::string("a\0b\r\n\"c\0d\"\r\n", 12)), (Items{"ab", "cd"}));
}

/// Three lines of 'z' as long as one short of a block, line ends
/// included: what follows starts at the block's last byte.
const std::string kUpToBlockEnd =
    std::string(21844, 'z') + "\r\n" + std::string(21844, 'z') + "\r\n" + std::string(21843, 'z');
const Items kUpToBlockEndItems = {std::string(21844, 'z'), std::string(21844, 'z'),
                                  std::string(21843, 'z')};

Items withBlockEnd(Items more) {
  Items items = kUpToBlockEndItems;
  items.insert(items.end(), more.begin(), more.end());
  return items;
}

TEST(TextItemReaderTest, ItemsSpanningBlocksAreWhole) {
  std::string longItem(30000, 'x');
  EXPECT_EQ(itemsOf(longItem + "\r\n" + longItem + "," + longItem + ",y"),
            (Items{longItem, longItem, longItem, "y"}));
  // The CR of a line end in one block and its LF in the next.
  EXPECT_EQ(itemsOf(kUpToBlockEnd + "\r\nnext"), withBlockEnd({"next"}));
}

// A CR LF pair is one line end, and any other CR or LF ends a line by
// itself, wherever the blocks of the file break: a line edited by a Unix
// tool in a CR LF file is a line like the others. Only LF CR reads as two
// line ends, each line then followed by an empty one.
TEST(TextItemReaderTest, EveryCrAndLfEndsALineAndCrLfEndsOne) {
  struct Case {
    std::string bytes;
    Items items;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\nc\r\n", {"a", "b", "c"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb\n\r", {"a", "", "b", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a,\nb", {"a", "", "b"}},
      {"\"q\"\nnext\r\n", {"q", "next"}},
      {"\"q\"  \rnext", {"q", "next"}},
      {"\"multi\nline\"\n", {"multi\nline"}},
      {std::string("a\0\nb", 4), {"a", "b"}},
      {"a\nb\x1a\r", {"a", "b"}},
      {kUpToBlockEnd + "\r\na\nb", withBlockEnd({"a", "b"})},
      {kUpToBlockEnd + "\n\ra\r", withBlockEnd({"", "a"})},
      {kUpToBlockEnd + "\r\ra", withBlockEnd({"", "a"})},
  };
  for (const Case& c : cases) {
    const size_t tail = std::min<size_t>(c.bytes.size(), 8);
    const std::string shown = std::to_string(c.bytes.size()) + " bytes ending " +
                              testing::PrintToString(c.bytes.substr(c.bytes.size() - tail));
    // Bytes in the sizes a file gives them, one at a time and a few.
    for (size_t piece : {BlockInput::kBlockSize, size_t{1}, size_t{7}}) {
      TextItemReader reader(std::make_unique<ChoppedSource>(c.bytes, std::vector<size_t>{piece}));
      EXPECT_EQ(itemsOf(std::move(reader), c.bytes), c.items) << shown << " " << piece;
    }
  }
}

// The limit counts what is collected for the item: not the blanks before
// it, nor NULs, but its quote. It is met while collecting, so an endless
// line costs no more memory than the limit.
TEST(TextItemReaderTest, AnItemOverTheLimitFailsNamingItsNumber) {
  const std::string most(kMaxItemBytes, 'x');
  struct Case {
    std::string bytes;
    size_t itemSize;  // 0 where the item is too long
  } cases[] = {
      {most + "\r\n", kMaxItemBytes},
      {most + "x\r\n", 0},
      {std::string(100000, ' ') + most, kMaxItemBytes},
      {most.substr(1) + std::string(5, '\0') + "x", kMaxItemBytes},
      {most + std::string(5, ' ') + "\n", 0},
      {"\"" + most.substr(1) + "\"", kMaxItemBytes - 1},
      {"\"" + most + "\"", 0},
  };
  for (const Case& c : cases) {
    TextItemReader reader = readerOver("first,second\r\n" + c.bytes);
    reader.readItem();
    reader.readItem();
    if (c.itemSize > 0) {
      EXPECT_EQ(reader.readItem().size(), c.itemSize) << c.bytes.size();
      continue;
    }
    try {
      reader.readItem();
      ADD_FAILURE() << c.bytes.size();
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::kOutOfMemory);
      EXPECT_EQ(failure.reason(), "item 3 is longer than 32767 bytes");
    }
  }
}

TEST(FormItemTest, MatchesTheReadersForming) {
  EXPECT_EQ(formItem(" \t\n\"quoted, kept\" ignored"), "quoted, kept");
  EXPECT_EQ(formItem("  plain  "), "plain");
  EXPECT_EQ(formItem("   "), "");
}

}  // namespace
}  // namespace zentra
