#include "console/console_layout.h"

#include <gtest/gtest.h>

namespace zentra {
namespace {

const std::string k80(80, 'a');

std::string laid(std::string_view bytes) {
  ConsoleLayout layout;
  std::string out;
  layout.lay(bytes, out);
  return out;
}

TEST(ConsoleLayoutTest, RowsBreakAtColumn80AndTabsBecomeBlanks) {
  struct Case {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {k80 + "b", k80 + "\r\nb"},
      // A full row and the program's own line end take one row, not two.
      {k80 + "\r\nb", k80 + "\r\nb"},
      {std::string(79, 'a') + "\abc", std::string(79, 'a') + "\a\r\nbc"},
      {"ab\tc", "ab      c"},
      {"\t", "        "},
      {std::string(75, 'a') + "\tb", std::string(75, 'a') + "     \r\nb"},
      {k80 + "\t", k80 + "\r\n        "},
      {k80 + k80 + "b", k80 + "\r\n" + k80 + "\r\nb"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(laid(c.bytes), c.shown) << c.bytes;
}

// Rows of 80 columns become several of a narrower terminal's; the cursor
// after a row's last cell still stands on that row.
TEST(ConsoleLayoutTest, MovesCountTheTerminalsRows) {
  struct Case {
    size_t written;
    int terminalWidth;
    int rows, column;
    ConsoleLayout::Move move;
  } cases[] = {
      {10, 80, 0, 3, {0, 3}},      {80, 80, 0, 5, {0, 5}},     {80, 100, 0, 5, {0, 5}},
      {80, 132, -1, 0, {-1, 0}},   {80, 0, 0, 5, {0, 5}},      {80, 60, 0, 5, {-1, 5}},
      {60, 60, 0, 70, {1, 10}},    {160, 60, -1, 0, {-3, 0}},  {80, 40, 0, 0, {-1, 0}},
      {100, 30, -1, 79, {-1, 19}}, {200, 60, -2, 65, {-3, 5}},
  };
  for (const Case& c : cases) {
    ConsoleLayout layout;
    std::string out;
    layout.lay(std::string(c.written, 'a'), out);
    ConsoleLayout::Move move = layout.moveTo(c.rows, c.column, c.terminalWidth);
    std::string label = std::to_string(c.written) + " at " + std::to_string(c.terminalWidth);
    EXPECT_EQ(move.rows, c.move.rows) << label;
    EXPECT_EQ(move.column, c.move.column) << label;
  }
}

TEST(ConsoleLayoutTest, KnowsWhatTheRowShowsLeftOfTheCursor) {
  ConsoleLayout layout;
  std::string out;
  layout.lay("Label:\tPath = ", out);
  EXPECT_EQ(layout.rowSoFar(), "Label:  Path = ");
  layout.lay("\r\n" + k80 + "xy", out);
  EXPECT_EQ(layout.rowSoFar(), "xy");
  layout.moveTo(0, 1, 80);
  EXPECT_EQ(layout.rowSoFar(), "x");
  layout.moveTo(-1, 3, 80);
  EXPECT_EQ(layout.rowSoFar(), "   ");
  layout.clear();
  EXPECT_EQ(layout.rowSoFar(), "");
}

}  // namespace
}  // namespace zentra
