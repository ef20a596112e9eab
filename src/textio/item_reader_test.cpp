#include "textio/item_reader.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/failure.h"
#include "testing/string_source.h"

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

namespace zentra {
namespace {

/// Gathers an item's pieces, counting them.
struct Gathered : ItemPieces {
  std::string text;
  int pieces = 0;
  bool ended = false;
  void take(std::string_view piece, bool last) override {
    EXPECT_FALSE(ended);
    text.append(piece);
    ++pieces;
    ended = last;
  }
};

/// Every item of `bytes` read in pieces, holding at most `hold` bytes.
std::vector<std::string> gatheredItems(const std::string& bytes, size_t hold) {
  TextItemReader reader = readerOver(bytes, hold);
  std::vector<std::string> items;
  while (!reader.isAtEnd()) {
    Gathered gathered;
    reader.readItemInto(gathered);
    items.push_back(gathered.text);
  }
  return items;
}

TEST(TextItemReaderTest, EveryRuleHoldsForItemsReadInPieces) {
  const std::string cases[] = {
      "a,b\r\n   \r\n  lead  \t trail  \r\n\"a, b \"  ,cd\r\n",
      "\t\"tabbed\" rest\r\none\ntwo\n\rthree\r\n\" x \"y \r\n",
      "  \n \"q\"\r\n\"unclosed, to the end  ",
      std::string("a\0b  c  \r\n\"c\0d\"\x1a", 16),
  };
  for (const std::string& bytes : cases) {
    for (size_t hold : {1, 2, 3, 5, 16}) {
      EXPECT_EQ(gatheredItems(bytes, hold), itemsOf(bytes))
          << testing::PrintToString(bytes) << " hold " << hold;
    }
  }
}

TEST(TextItemReaderTest, ItemsInPiecesMatchWholeItems) {
  const std::string big(300000, 'x');
  const std::string blanks(200000, ' ');
  const std::string tabs(150000, '\t');
  const std::string cases[] = {
      "short,items\r\nhere\r\n",
      big + "\r\n" + big + "," + big,
      blanks + big + blanks + "y" + blanks + "\r\nnext",
      "\"" + big + "," + blanks + "\"" + blanks + ",after",
      tabs + "\"" + big + "\"" + big + "\r\n",
      blanks + "\r\n" + tabs + "\r\n",
      big + "\n\r" + big + "\x1a" + "never",
      std::string("\0", 1) + big + std::string("\0\0", 2) + "z\r\n",
  };
  for (const std::string& bytes : cases) {
    TextItemReader whole = readerOver(bytes);
    TextItemReader pieces = readerOver(bytes);
    EXPECT_EQ(gatheredItems(bytes, 1), itemsOf(bytes));
    EXPECT_EQ(gatheredItems(bytes, 7), itemsOf(bytes));
    while (!whole.isAtEnd()) {
      ASSERT_FALSE(pieces.isAtEnd());
      Gathered gathered;
      pieces.readItemInto(gathered);
      EXPECT_TRUE(gathered.ended);
      EXPECT_EQ(gathered.text, whole.readItem());
    }
    EXPECT_TRUE(pieces.isAtEnd());
  }
}

TEST(TextItemReaderTest, ALongItemComesInPiecesAndAShortOneWhole) {
  TextItemReader reader = readerOver("short\r\n" + std::string(1 << 20, 'x'));
  Gathered shortItem, longItem;
  reader.readItemInto(shortItem);
  reader.readItemInto(longItem);
  EXPECT_EQ(shortItem.pieces, 1);
  EXPECT_GT(longItem.pieces, 2);
  EXPECT_EQ(longItem.text.size(), size_t{1} << 20);
}

}  // namespace
}  // namespace zentra
