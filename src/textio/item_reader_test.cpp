#include "textio/item_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/failure.h"
#include "testing/string_source.h"

namespace zentra {
namespace {

/// Every item of `bytes`, up to the "Input past end of file" that must
/// follow the last one.
std::vector<std::string> itemsOf(const std::string& bytes) {
  TextItemReader reader = readerOver(bytes);
  std::vector<std::string> items;
  try {
    while (true)
      items.push_back(reader.readItem());
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kInputPastEnd) << testing::PrintToString(bytes);
  }
  return items;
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

TEST(FormItemTest, MatchesTheReadersForming) {
  EXPECT_EQ(formItem(" \t\n\"quoted, kept\" ignored"), "quoted, kept");
  EXPECT_EQ(formItem("  plain  "), "plain");
  EXPECT_EQ(formItem("   "), "");
}

}  // namespace
}  // namespace zentra
