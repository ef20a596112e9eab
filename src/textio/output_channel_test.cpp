/*
 * Checks the layout rules by bringing a channel to a chosen column, performing one action and
 * comparing the bytes that come out or the column that results. Most tests use a recording channel
 * that collects its output in a string, with writtenAt doing the setup. The test of closed files
 * goes through openForWriting and a scratch directory instead, since what it checks is the content
 * on disk. Expected values sit mostly on either side of a boundary, such as the last column of a
 * row or the last zone that fits.
 */
#include "textio/output_channel.h"

#include <gtest/gtest.h>

#include <functional>

#include "testing/recording_sink.h"
#include "testing/scratch_board.h"

namespace zentra {
namespace {

using Kind = OutputChannel::Kind;

/// Bytes written by `action` on a fresh channel after moving to `column`.
template <typename Action>
std::string writtenAt(Kind kind, int column, Action action, int* columnAfter = nullptr) {
  std::string bytes;
  OutputChannel channel = recordingChannel(kind, bytes);
  // writeRaw has no fit rule, so the filler itself never causes a line break. On the console a
  // column up to 80 is reached exactly; a larger one would wrap.
  channel.writeRaw(std::string(column, 'x'));
  // The filler is dropped from the record but still counts in the channel's column, so the result
  // holds the action's bytes alone.
  bytes.clear();
  action(channel);
  if (columnAfter)
    *columnAfter = channel.column();
  return bytes;
}

TEST(OutputChannelTest, ConsoleFitRuleBreaksOnlyBeforeAnItemThatWouldRunPastTheEdge) {
  struct Case {
    int column;
    size_t length;
    bool breaks;
  } cases[] = {{74, 6, false}, {74, 7, true}, {0, 100, false}, {79, 0, false}, {80, 1, true}};
  // From column 74 six bytes end exactly at 80 and stay, while seven break. At column 0 even 100
  // bytes stay, and an empty text at 79 needs no room. At 80 the row is full, so one byte already
  // breaks.
  for (const Case& c : cases) {
    std::string text(c.length, 'y');
    std::string bytes = writtenAt(Kind::console, c.column, [&](auto& ch) { ch.printText(text); });
    EXPECT_EQ(bytes, (c.breaks ? "\r\n" : "") + text) << c.column << "+" << c.length;
  }
}

TEST(OutputChannelTest, FileChannelNeverBreaksALine) {
  // 200 + 300 runs past the file width of 255 as well, which shows that this width plays no part
  // in printing text.
  std::string text(300, 'y');
  EXPECT_EQ(writtenAt(Kind::file, 200, [&](auto& ch) { ch.printText(text); }), text);
}

TEST(OutputChannelTest, ColumnCounting) {
  struct Case {
    Kind kind;
    std::string text;
    int column;
  } cases[] = {
      {Kind::console, std::string(80, 'a'), 80},
      {Kind::console, std::string(81, 'a'), 1},
      {Kind::console, std::string(160, 'a'), 80},
      {Kind::console, "abc\t", 8},
      {Kind::console, "abcdefgh\t", 16},
      {Kind::console, std::string(79, 'a') + "\t", 80},
      {Kind::console, std::string(80, 'a') + "\t", 8},
      {Kind::console, "\x01w\a\r", 4},
      {Kind::file, "\x01w", 1},
      {Kind::file, "ab\r\ncd\x01\xCD", 3},
      {Kind::file, "\t\a", 0},
  };
  // The console counts control bytes other than TAB as one column each, hence 4 for the text
  // ending in CR. A file skips them and restarts at CR: after "ab" and the line end, c, d and the
  // byte 0xCD make 3.
  for (const Case& c : cases) {
    // No channel reports -1, so a column that was never filled in cannot pass for a result.
    int column = -1;
    writtenAt(
        c.kind, 0, [&](auto& ch) { ch.printText(c.text); }, &column);
    EXPECT_EQ(column, c.column) << testing::PrintToString(c.text);
  }
}

// Whole texts are counted in one step; a byte at a time must agree, from
// every column and across the edge of the screen.
TEST(OutputChannelTest, ColumnOfAWholeTextIsTheColumnOfItsBytes) {
  // The first text crosses the edge at least twice at full length. The second contains a TAB, so
  // from its third byte on the whole text is counted by the loop, while its single letters still
  // take the arithmetic path; the two are thereby compared with each other.
  for (const std::string& text :
       {std::string(170, 'a'), std::string("ab\tcd") + std::string(90, 'e')}) {
    // Column 80 is included because a full row that has not yet wrapped is a state of its own,
    // different from column 0.
    for (int start = 0; start <= kConsoleWidth; ++start) {
      for (size_t length = 1; length <= text.size(); ++length) {
        std::string ignored;
        OutputChannel whole = recordingChannel(Kind::console, ignored);
        OutputChannel byByte = recordingChannel(Kind::console, ignored);
        for (OutputChannel* channel : {&whole, &byByte})
          channel->writeRaw(std::string(start, 'x'));
        whole.writeRaw(std::string_view(text).substr(0, length));
        for (size_t i = 0; i < length; ++i)
          byByte.writeRaw(std::string_view(text).substr(i, 1));
        // Stops at the first disagreement, which keeps a broken rule from reporting thousands of
        // combinations.
        ASSERT_EQ(whole.column(), byByte.column()) << start << "+" << length;
      }
    }
  }
}

TEST(OutputChannelTest, NextZoneAndTabTo) {
  struct Case {
    Kind kind;
    int column;
    bool zone;  // nextZone, else tabTo(36)
    std::string expected;
  } cases[] = {
      {Kind::console, 4, true, std::string(10, ' ')},
      {Kind::console, 14, true, std::string(14, ' ')},
      {Kind::console, 0, true, std::string(14, ' ')},
      {Kind::console, 55, true, std::string(1, ' ')},
      {Kind::console, 56, true, "\r\n"},
      {Kind::console, 70, true, "\r\n"},
      {Kind::file, 90, true, std::string(8, ' ')},
      {Kind::console, 0, false, std::string(35, ' ')},
      {Kind::file, 0, false, std::string(35, ' ')},
      {Kind::console, 35, false, ""},
      {Kind::console, 40, false, "\r\n" + std::string(35, ' ')},
  };
  // tabTo(36) aims at 35 blanks from the row's start: from 35 nothing is written, from 40 a new
  // line comes first. For the file at column 90, 90 % 14 is 6, so 8 blanks reach the next zone,
  // with no check against an edge.
  for (const Case& c : cases) {
    std::string bytes = writtenAt(c.kind, c.column, [&](auto& ch) {
      if (c.zone) {
        ch.nextZone();
      } else {
        ch.tabTo(36);
      }
    });
    EXPECT_EQ(bytes, c.expected) << c.column << (c.zone ? " zone" : " tab");
  }
  // Columns below 1 count as the first, and 83 wraps at the console width to the third column, two
  // blanks in.
  EXPECT_EQ(writtenAt(Kind::console, 0, [](auto& ch) { ch.tabTo(1); }), "");
  EXPECT_EQ(writtenAt(Kind::console, 0, [](auto& ch) { ch.tabTo(-3); }), "");
  EXPECT_EQ(writtenAt(Kind::console, 0, [](auto& ch) { ch.tabTo(83); }), "  ");
}

TEST(OutputChannelTest, PicturesAndNumbers) {
  struct Case {
    std::string_view picture;
    int64_t value;
    std::string_view expected;
  } cases[] = {{"##:00 ", 12, "12:00 "},   {"##:00 ", 1, " 1:00 "}, {"##:00 ", -5, "-5:00 "},
               {"##:00 ", 123, "123:00 "}, {"x###y", 7, "x  7y"},   {"plain", 3, "plain"}};
  // The sign takes a place in the field, so -5 fills both places of ##. 123 overruns them without
  // losing a digit, and a picture without # ignores the value.
  for (const Case& c : cases) {
    EXPECT_EQ(writtenAt(Kind::file, 0, [&](auto& ch) { ch.printPicture(c.picture, c.value); }),
              c.expected);
  }
  // The fit rule counts the trailing blank of a printed number.
  EXPECT_EQ(writtenAt(Kind::console, 76, [](auto& ch) { ch.printNumber(12); }), " 12 ");
  // " 12 " is four bytes: from 76 it ends exactly at 80, from 77 only three columns are left.
  EXPECT_EQ(writtenAt(Kind::console, 77, [](auto& ch) { ch.printNumber(12); }), "\r\n 12 ");
}

TEST(OutputChannelTest, LineEndBellAndClear) {
  std::string bytes;
  OutputChannel console = recordingChannel(Kind::console, bytes);
  console.printText("ab");
  console.ringBell();
  // The bell puts a byte in the output but leaves the cursor where it was.
  EXPECT_EQ(console.column(), 2);
  console.endLine();
  EXPECT_EQ(console.column(), 0);
  console.printText("c");
  console.clearConsole();
  EXPECT_EQ(console.column(), 0);
  // The recording shows no byte for the clear, so the column is what proves that it took effect.
  EXPECT_EQ(bytes, "ab\a\r\nc");
}

// Once closed, a file holds exactly what was written since it was opened,
// whatever it held before: a last line without its line end as well, which
// nothing but the close hands to the system.
TEST(OutputChannelTest, AClosedFileHoldsEveryByteWrittenAndNoMore) {
  struct Case {
    std::function<void(OutputChannel&)> write;
    std::string held;
  } cases[] = {
      {[](OutputChannel&) {}, ""},
      {[](OutputChannel& c) { c.printText("no line end"); }, "no line end"},
      {[](OutputChannel& c) {
         c.printText("ab");
         c.endLine();
       },
       "ab\r\n"},
      {[](OutputChannel& c) {
         c.printText("ab");
         c.endLine();
         c.printNumber(7);
       },
       "ab\r\n 7 "},
  };
  ScratchBoard board;
  for (const Case& c : cases) {
    // The older content is longer than any of the texts written, so a file that was overwritten
    // without being cut would show its old tail.
    writeFile(board / "graph.asc", "an older graph\r\n");
    OutputChannel file = openForWriting(board.boardPath("graph.asc"), {});
    c.write(file);
    // Needed before reading back: text without a line end is still held in memory until then.
    file.close();
    EXPECT_EQ(readFile(board / "graph.asc"), c.held);
  }
}

TEST(PrintedNumberTest, SignDigitsAndTrailingBlank) {
  struct Case {
    int64_t value;
    const char* printed;
  } cases[] = {{0, " 0 "},
               {5, " 5 "},
               {12, " 12 "},
               {-5, "-5 "},
               {-32768, "-32768 "},
               {2147483647, " 2147483647 "},
               {-2147483648LL, "-2147483648 "}};
  // The values include both ends of the 32-bit range. Checking numberText beside printedNumber
  // pins the trailing blank as their only difference.
  for (const Case& c : cases) {
    EXPECT_EQ(printedNumber(c.value), c.printed);
    EXPECT_EQ(numberText(c.value) + " ", c.printed);
  }
}

}  // namespace
}  // namespace zentra
