#include "textio/item_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "textio/failure.h"

namespace zentra {
namespace {

/// Every item of `bytes`, read the way the logon list's first pass reads.
std::vector<std::string> itemsOf(const std::string& bytes) {
  TextItemReader reader = readerOver(bytes);
  std::vector<std::string> items;
  while (!reader.isAtEnd())
    items.push_back(reader.readItem());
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

TEST(TextItemReaderTest, ReadingPastTheLastItemFails) {
  struct Case {
    std::string bytes;
    bool atEnd;
  } cases[] = {{"a\r\n   ", false}, {"a\r\n", true}, {"a\r\n\x1a   ", true}};
  for (const Case& c : cases) {
    TextItemReader reader = readerOver(c.bytes);
    EXPECT_EQ(reader.readItem(), "a");
    EXPECT_EQ(reader.isAtEnd(), c.atEnd) << testing::PrintToString(c.bytes);
    try {
      reader.readItem();
      ADD_FAILURE() << "no failure for " << testing::PrintToString(c.bytes);
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::kInputPastEnd);
    }
  }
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
