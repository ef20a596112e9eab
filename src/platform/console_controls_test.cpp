/*
 * Tests the cutting of output into steps, the colour arithmetic and the painter's drawing. Steps
 * are compared as short strings, so a failure shows the whole sequence at once. The painter tests
 * feed output to a small console buffer and then check its rows, cursor, scroll count and cell
 * colours; several calls share one painter, since what it remembers between them is part of what
 * is tested.
 */
#include "platform/console_controls.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/console_buffer.h"

namespace zentra {
namespace {

using Kind = ConsoleStep::Kind;

// Converts character by character, which is enough for the ASCII texts used here.
std::string narrow(std::wstring_view text) {
  return std::string(text.begin(), text.end());
}

// A space follows each step, the last one too, so the expected strings end in a blank. Counts
// appear only for the cursor moves.
std::string describe(const std::vector<ConsoleStep>& steps) {
  std::string out;
  for (const ConsoleStep& step : steps) {
    switch (step.kind) {
      case Kind::text:
        out += "'" + narrow(step.text) + "'";
        break;
      case Kind::carriageReturn:
        out += "CR";
        break;
      case Kind::lineFeed:
        out += "LF";
        break;
      case Kind::backspace:
        out += "BS";
        break;
      case Kind::bell:
        out += "BEL";
        break;
      case Kind::cursorUp:
        out += "up" + std::to_string(step.count);
        break;
      case Kind::cursorDown:
        out += "down" + std::to_string(step.count);
        break;
      case Kind::cursorRight:
        out += "right" + std::to_string(step.count);
        break;
      case Kind::cursorLeft:
        out += "left" + std::to_string(step.count);
        break;
      case Kind::home:
        out += "home";
        break;
      case Kind::eraseBelow:
        out += "erase";
        break;
      case Kind::eraseAll:
        out += "clear";
        break;
      case Kind::colours:
        out += "colours(" + narrow(step.text) + ")";
        break;
      case Kind::other:
        out += "other";
        break;
    }
    out += " ";
  }
  return out;
}

TEST(ConsoleStepsTest, TextAndTheProgramsControls) {
  struct Case {
    std::wstring output;
    std::string steps;
  } cases[] = {
      {L"Path = ab", "'Path = ab' "},
      {L"\r\x1b[2A\x1b[14C", "CR up2 right14 "},
      {L"ab\r\n\acd\b", "'ab' CR LF BEL 'cd' BS "},
      {L"\x1b[D\x1b[C", "left1 right1 "},
      {L"x\x1b[Jyz", "'x' erase 'yz' "},
      {L"\x1b[H\x1b[2J", "home clear "},
      {L"\x1b[0;33;44mA\x1b[0m", "colours(0;33;44) 'A' colours(0) "},
      {L"\x1b[1;5C", "right1 "},
      {L"\x1b[99999999999B", "down10000 "},
      {L"\x1bx", "other 'x' "},
      {L"a\x1b[12", "'a' other "},
      {L"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(consoleSteps(c.output)), c.steps) << c.steps;
}

TEST(ConsoleStepsTest, ColoursAsTheConsoleTakesThem) {
  // From the console's own light grey on black, or from yellow on blue.
  constexpr ConsoleColours kOwn = 0x07, kYellowOnBlue = 0x1E;
  // "0;31;46" starts over from 0x07, makes the foreground red, 4, and the background green with
  // blue, 3, giving 0x34. An unsupported 7 changes nothing.
  struct Case {
    std::wstring parameters;
    ConsoleColours from;
    ConsoleColours colours;
  } cases[] = {
      {L"0;33;44", kOwn, 0x16},
      {L"0;93;44", kOwn, 0x1E},
      {L"0;37;40", kYellowOnBlue, 0x07},
      {L"0;31;46", kOwn, 0x34},
      {L"0;95;41", kOwn, 0x4D},
      {L"0", kYellowOnBlue, kOwn},
      {L"", kYellowOnBlue, kOwn},
      {L"39", kYellowOnBlue, 0x17},
      {L"49", kYellowOnBlue, 0x0E},
      {L"1", 0x12, 0x1A},
      {L"22", 0x1A, 0x12},
      {L"32", 0x1C, 0x1A},
      {L"104", kOwn, 0x97},
      {L"7", kYellowOnBlue, kYellowOnBlue},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coloursAfter(c.parameters, c.from, kOwn), c.colours) << narrow(c.parameters);
  }
}

// Rows 10 wide; the painter starts where the console's cursor is.
struct PainterTest : testing::Test {
  void show(std::wstring_view output) { painter.show(output, console); }
  ConsoleBuffer console{10, 4};
  ConsolePainter painter;
};

// A console moves its cursor on as soon as a row is full; a terminal waits
// on the row's last cell, and the editor's moves and the viewer's line ends
// count from there.
TEST_F(PainterTest, AFullRowWaitsOnItsLastCellAsATerminalDoes) {
  show(L"0123456789");
  EXPECT_EQ(console.cursorRow(), 0);
  EXPECT_EQ(console.cursorColumn(), 9);
  // Back to the row's start, and on: the next character starts row 1.
  show(L"\r\x1b[3C");
  // The carriage return ended the wait, so x overwrites column 3 of the full row instead of
  // starting row 1.
  show(L"x");
  EXPECT_EQ(console.row(0), "012x456789");
  // From column 4, five to the right is the last cell; y fills it and the wait begins again, which
  // sends z to row 1.
  show(L"\x1b[5Cy");
  show(L"z");
  EXPECT_EQ(console.row(0), "012x45678y");
  EXPECT_EQ(console.row(1), "z");
  // A line end behind a full row starts only the next one.
  show(L"\r\n012345678Z\n!");
  EXPECT_EQ(console.row(2), "012345678Z");
  EXPECT_EQ(console.row(3), "!");
  // The LF after Z takes the place of the waiting wrap. If both moved the cursor, the four-row
  // buffer would have scrolled.
  EXPECT_EQ(console.scrolled(), 0);
}

TEST_F(PainterTest, TheWaitEndsWhereSomethingElseMovedTheCursor) {
  show(L"0123456789");
  // The cursor is moved behind the painter's back, so the next `show` finds it away from the
  // remembered cell and drops the wait.
  console.placeCursor(2, 2);
  show(L"x");
  EXPECT_EQ(console.row(1), "");
  EXPECT_EQ(console.row(2), "  x");
}

TEST_F(PainterTest, RowsPastTheLastScrollAndEraseKeepsTheRowsAbove) {
  show(L"a\r\nb\r\nc\r\nd\r\nefghijklmnopq");
  // The line feed after d scrolls once, and the wrap after the tenth character of the last line
  // scrolls again.
  EXPECT_EQ(console.scrolled(), 2);
  EXPECT_EQ(console.row(0), "c");
  EXPECT_EQ(console.row(2), "efghijklmn");
  EXPECT_EQ(console.row(3), "opq");
  // The cursor goes to column 4 of row 2, so the erase keeps efgh and blanks the rest of that row
  // and the row below.
  show(L"\r\x1b[1A\x1b[4C\x1b[J");
  EXPECT_EQ(console.row(2), "efgh");
  EXPECT_EQ(console.row(3), "");
  EXPECT_EQ(console.row(0), "c");
  show(L"\x1b[H\x1b[2J\a");
  EXPECT_EQ(console.row(0), "");
  EXPECT_EQ(console.bells, 1);
}

TEST_F(PainterTest, ColoursGoToTheCellsDrawnAndBackToTheConsolesOwn) {
  show(L"\x1b[0;93;44mAB\x1b[0;31;46mC\x1b[0m\n");
  EXPECT_EQ(console.colours(0, 0), 0x1E);
  EXPECT_EQ(console.colours(1, 0), 0x1E);
  EXPECT_EQ(console.colours(2, 0), 0x34);
  EXPECT_EQ(console.colours(3, 0), ConsoleBuffer::kOwnColours);
  // The closing 0 must also reset the colours the console writes in, or rows brought in by
  // scrolling would take the last background.
  EXPECT_EQ(console.writtenColours(), ConsoleBuffer::kOwnColours);
}

}  // namespace
}  // namespace zentra
