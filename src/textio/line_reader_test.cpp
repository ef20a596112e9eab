#include "textio/line_reader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "testing/chopped_source.h"
#include "testing/gathered_pieces.h"
#include "testing/line_rules.h"
#include "testing/random_list.h"
#include "testing/string_source.h"

namespace zentra {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

/// The next call line of `reader`, gathered from its pieces.
std::optional<std::string> nextLine(TextLineReader& reader) {
  GatheredPieces line;
  if (!reader.readLineInto(line))
    return std::nullopt;
  return line.text;
}

/// Every call line of `reader`.
Lines linesOf(TextLineReader reader) {
  Lines lines;
  while (std::optional<std::string> line = nextLine(reader))
    lines.push_back(*line);
  return lines;
}

TEST(TextLineReaderTest, CallLinesOfFiles) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb\n\r", {"a", "b"}},
      {"a\r\r\nb\n\nc\r\nd", {"a", "b", "c", "d"}},
      {"Smith, John\r\n\"Quoted\" alias, \"x\r\n", {"Smith, John", "\"Quoted\" alias, \"x"}},
      {"  \t lead kept\r\n", {"  \t lead kept"}},
      {"trail  \t  \r\ntab\t\r\n", {"trail  \t", "tab\t"}},
      {"a\r\n\r\n   \r\n\t\r\n \t \r\nb\r\n \r\n\r\n", {"a", "b"}},
      {"nu\0l\r\0\nnext"s, {"nul", "next"}},
      {"\0 \0\r\n\0x\0"s, {"x"}},
      {"a\r\nhalf\x1a"
       "after\r\n",
       {"a", "half"}},
      {"a\r\n\x1a", {"a"}},
      {"\x1a"
       "never\r\n",
       {}},
      {"", {}},
      {"  \r\n\t", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(linesOf(linesOver(c.bytes)), c.lines) << testing::PrintToString(c.bytes);
}

/// What random lists are drawn from: mostly the bytes the rules act on.
constexpr char kAlphabet[] = {'a', 'b', ' ', ' ', ',', '"', '\r', '\n', '\t', 0, 'x', '\x1a'};

TEST(TextLineReaderTest, ListsInBlocksOfAnySizeReadAsTheRulesSay) {
  std::mt19937 random(19941214);
  const std::vector<std::vector<size_t>> blockings = {{1}, {2, 1, 5}, {7, 16, 9}, {1 << 16}};
  for (int round = 0; round < 2000; ++round) {
    std::string bytes = randomList(random, round % 83, {kAlphabet, sizeof kAlphabet}, 100);
    for (const std::vector<size_t>& blocks : blockings) {
      TextLineReader reader(std::make_unique<ChoppedSource>(bytes, blocks));
      EXPECT_EQ(linesOf(std::move(reader)), callLinesByTheRules(bytes))
          << testing::PrintToString(bytes);
    }
  }
}

// A line of many megabytes, most of it blanks and tabs, must come in
// pieces no larger than a block, or a damaged list could fill the memory;
// that holds after a line of blanks and tabs alone, and with NULs among
// the blanks that lead the line.
TEST(TextLineReaderTest, ALongLineComesInBoundedPieces) {
  std::string leading, leadingWithNuls;
  for (int k = 0; k < 100000; ++k) {
    leading += k % 2 ? "  " : "\t";
    leadingWithNuls += k % 2 ? "  " : "\t";
    if (k % 1000 == 999)
      leadingWithNuls += '\0';
  }
  const std::string text = std::string(3 << 20, 'x') + std::string(2 << 20, ' ') + "y";
  const std::string blankLine(300000, ' ');
  TextLineReader reader = linesOver("first\r\n" + blankLine + "\t\r\n" + leadingWithNuls + text +
                                    std::string(5 << 20, ' ') + "\r\nnext\r\n");
  EXPECT_EQ(nextLine(reader), "first");
  GatheredPieces pieces;
  ASSERT_TRUE(reader.readLineInto(pieces));
  EXPECT_TRUE(pieces.ended && !pieces.pieceAfterLast);
  EXPECT_TRUE(pieces.text == leading + text) << "a long line came out differently";
  EXPECT_LE(pieces.largest, size_t{1} << 16);
  EXPECT_EQ(nextLine(reader), "next");
  EXPECT_EQ(nextLine(reader), std::nullopt);
}

}  // namespace
}  // namespace zentra
