// The reader takes its bytes a block at a time; these tests hold it to the
// second reading of its rules, wherever the blocks break.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "testing/chopped_source.h"
#include "testing/item_rules.h"
#include "testing/random_list.h"
#include "textio/item_reader.h"

namespace zentra {
namespace {

/// Every item by both readers, with one item more at the end to see both
/// fail.
void expectSameItems(const std::string& bytes, std::vector<size_t> blocks) {
  ItemRules rules(bytes);
  TextItemReader reader(std::make_unique<ChoppedSource>(bytes, std::move(blocks)));
  for (int item = 0;; ++item) {
    std::optional<RuleItem> expected = rules.next();
    if (!expected) {
      EXPECT_THROW(reader.readItem(), Failure) << testing::PrintToString(bytes);
      return;
    }
    ASSERT_EQ(reader.readItem(), expected->text) << testing::PrintToString(bytes) << " " << item;
  }
}

/// What random lists are drawn from: mostly the bytes the rules act on.
constexpr char kAlphabet[] = {'a',  'b', ' ', ' ', ',', '"',    '\r', '\n',
                              '\t', 0,   'x', 'y', 'z', '\x1a', '1',  '\x80'};

TEST(TextItemReaderBlocksTest, RandomListsReadAsTheByteRulesSay) {
  std::mt19937 random(20240611);
  const std::vector<std::vector<size_t>> blockings = {{1}, {3, 1, 8}, {7, 16, 9}, {1 << 16}};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = randomList(random, round % 97, {kAlphabet, sizeof kAlphabet}, 200);
    for (const std::vector<size_t>& blocks : blockings)
      expectSameItems(bytes, blocks);
  }
}

TEST(TextItemReaderBlocksTest, LongRunsAcrossBlocks) {
  const std::string plain(100, 'p');
  const std::string cases[] = {
      plain + "\r\n" + plain + "," + plain + "\n\r" + plain + "\r",
      "\"" + plain + ",\r\n" + plain + "\"  ," + plain,
      plain + std::string(1, '\0') + plain + "\t\r\n",
      "\"" + plain + std::string(1, '\0') + plain + "\x1a" + plain,
      std::string(300, ',') + std::string(50, ' ') + "\r\n",
  };
  for (const std::string& bytes : cases) {
    for (size_t block : {1, 5, 8, 9, 64, 101})
      expectSameItems(bytes, {block});
  }
}

}  // namespace
}  // namespace zentra
