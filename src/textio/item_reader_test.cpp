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
      {"one\ntwo\nthree\r\n", {"onetwothree"}},
      {"one\n\rtwo\r\n", {"onetwo"}},
      {"one\n\r\rtwo\r\n", {"one", "two"}},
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

TEST(TextItemReaderTest, ItemsSpanningBlocksAreWhole) {
  std::string longItem(200000, 'x');
  EXPECT_EQ(itemsOf(longItem + "\r\n" + longItem + "," + "y"), (Items{longItem, longItem, "y"}));
  // The CR of a line end in one block and its LF in the next.
  std::string edge(65535, 'z');
  EXPECT_EQ(itemsOf(edge + "\r\nnext"), (Items{edge, "next"}));
}

// The first CR or 0x1A of a file decides how its line ends are read,
// whether it lies in the first block or past it, and the items are read
// under that decision from the file's start.
TEST(OpenForReadingTest, TheFirstCROr0x1ADecidesTheLineEnds) {
  const std::string block(BlockInput::kBlockSize, 'x');
  struct Case {
    std::string bytes;
    Items items;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\nb\r\n", {"ab"}},
      {"a\nb\x1a\r", {"a", "b"}},
      {"", {}},
      {block.substr(1) + "\ra\nb", {block.substr(1), "ab"}},
      {block + "\na\n", {block, "a"}},
      {block + "\na\r", {block + "a"}},
      {block + "\na\x1a\r", {block, "a"}},
  };
  for (const Case& c : cases) {
    const size_t tail = std::min<size_t>(c.bytes.size(), 8);
    const std::string shown = std::to_string(c.bytes.size()) + " bytes ending " +
                              testing::PrintToString(c.bytes.substr(c.bytes.size() - tail));
    // Bytes in the sizes a file gives them, and a few at a time.
    for (size_t piece : {BlockInput::kBlockSize, size_t{7}}) {
      TextItemReader reader = openForReading(
          [&] { return std::make_unique<ChoppedSource>(c.bytes, std::vector<size_t>{piece}); });
      EXPECT_EQ(itemsOf(std::move(reader), c.bytes), c.items) << shown << " " << piece;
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
