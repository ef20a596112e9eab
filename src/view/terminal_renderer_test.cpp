/*
 * Checks the terminal output from decoded bytes to finished text: against stored fixtures, against
 * exact colour sequences, for stray control bytes, and cell by cell on a painted console. Each
 * test decodes its input with decodeDisplay and passes the result to renderForTerminal.
 */
#include "view/terminal_renderer.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/cp437.h"
#include "testing/console_buffer.h"
#include "testing/view_fixture.h"
#include "view/decoder.h"

namespace zentra::view {
namespace {

TEST(TerminalRenderer, ScreenMatchesFixtures) {
  const Display screen = decodeDisplay(fixture("board_screen.asc"));
  EXPECT_EQ(renderForTerminal(screen, true), fixture("board_screen.ansi"));
  EXPECT_EQ(renderForTerminal(screen, false), fixture("board_screen.txt"));
}

TEST(TerminalRenderer, ColoursAsSgr) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // A literal is split where a hex digit follows \x01, which would otherwise be read as part of
  // the escape. In the last case the empty line gets no sequence or reset, and the line after it
  // sets its colours anew although they have not changed.
  const Case cases[] = {
      {"a", "\x1b[0;37;40ma\x1b[0m\n"},
      {"\x01k\x01"
       "7a",
       "\x1b[0;30;47ma\x1b[0m\n"},
      {"\x01h\x01ka", "\x1b[0;90;40ma\x1b[0m\n"},  // dark grey
      {"\x01y\x01"
       "3a\x01hb",
       "\x1b[0;33;43ma\x1b[0;93;43mb\x1b[0m\n"},
      {"\x01"
       "b\x01"
       "1a\x01r\x01"
       "4b",
       "\x1b[0;34;41ma\x1b[0;31;44mb\x1b[0m\n"},
      {"\x01g\x01"
       "2a\x01"
       "c\x01"
       "6b\x01m\x01"
       "5c",
       "\x1b[0;32;42ma\x1b[0;36;46mb\x1b[0;35;45mc\x1b[0m\n"},
      {"\x01h\x01wab\r\n\r\nc", "\x1b[0;97;40mab\x1b[0m\n\n\x1b[0;97;40mc\x1b[0m\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderForTerminal(decodeDisplay(c.bytes), true), c.shown)
        << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalRenderer, NoControlByteOfTheFileReachesTheTerminal) {
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) {
    // 0x01 starts a colour code and would take the next byte with it; a line feed would add line
    // ends that belong in the output.
    if (byte != 0x01 && byte != '\n') {
      everyByte += static_cast<char>(byte);
    }
  }
  for (bool coloured : {true, false}) {
    std::string shown = renderForTerminal(decodeDisplay(everyByte), coloured);
    // The renderer's own colour sequences go first, so that an ESC still left can only come from
    // the input.
    shown = std::regex_replace(shown, std::regex("\x1b\\[[0-9;]*m"), "");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), '\n');
    // The last line's LF is expected, but would fail the check below. Bytes of multi-byte UTF-8
    // glyphs are 0x80 or more and pass it.
    shown.pop_back();
    for (unsigned char c : shown) {
      EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "control byte " << int(c);
    }
  }
}

// A Windows console is drawn through its calls: each cell of the graph
// in the colours the caller's screen gives it, whose palette numbers them
// as the console does, and each line on a row of its own, even where it
// fills the row.
TEST(TerminalRenderer, OnAConsoleDrawnThroughItsCallsEachCellHasItsColours) {
  const Display graph = decodeDisplay(fixture("board_screen.asc"));
  for (int columns : {120, 72}) {
    PaintedConsole console(columns, 40);
    console.feed(renderForTerminal(graph, true));
    for (size_t y = 0; y < graph.lines.size(); ++y) {
      const DisplayLine& line = graph.lines[y];
      std::string text;
      for (size_t x = 0; x < line.size(); ++x) {
        appendUtf8(text, cp437ToUnicode(line[x].byte));
        const Attribute a = line[x].attribute;
        // The background sits above the four foreground bits: foreground 14 on background 1 is 14
        // | 1 << 4 = 30.
        EXPECT_EQ(console.buffer.colours(static_cast<int>(x), static_cast<int>(y)),
                  shownForeground(a) | a.background << 4)
            << columns << " columns, line " << y << ", column " << x;
      }
      // The expected text loses its trailing blanks, as the row is compared without them.
      while (!text.empty() && text.back() == ' ')
        text.pop_back();
      EXPECT_EQ(console.row(static_cast<int>(y)), text) << columns << " columns, line " << y;
    }
    // After the last reset the console must write in its own colours again, so that later text is
    // not tinted.
    EXPECT_EQ(console.buffer.writtenColours(), ConsoleBuffer::kOwnColours);
  }
}

}  // namespace
}  // namespace zentra::view
