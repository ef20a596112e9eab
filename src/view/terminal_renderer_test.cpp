/*
 * Checks the terminal text from decoded bytes: a stored graph with and without colours, the exact
 * sequences for short inputs, and that no control byte of the input comes through.
 */
#include "view/terminal_renderer.h"

#include <gtest/gtest.h>

#include <regex>

#include "testing/view_fixture.h"
#include "view/decoder.h"

namespace zentra::view {
namespace {

TEST(TerminalRenderer, GraphMatchesFixtures) {
  const Display graph = decodeDisplay(fixture("graph_two_calls.asc"));
  EXPECT_EQ(renderForTerminal(graph, true), fixture("graph_two_calls.ansi"));
  EXPECT_EQ(renderForTerminal(graph, false), fixture("graph_two_calls.txt"));
}

TEST(TerminalRenderer, ColoursAsSgr) {
  struct Case {
    std::string bytes;
    std::string shown;
  };
  // Foreground letters and background digits come out in ANSI order: b on 1 is 34;41, r on 4 is
  // 31;44. In the last case the colours outlast the empty line, so they are written again for c.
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
    // These two are left out because 0x01 starts a colour code and LF ends a line, while the check
    // below expects a single line.
    if (byte != 0x01 && byte != '\n') {
      everyByte += static_cast<char>(byte);
    }
  }
  for (bool coloured : {true, false}) {
    std::string shown = renderForTerminal(decodeDisplay(everyByte), coloured);
    // The renderer's own colour sequences contain ESC, so they go first; an ESC that is left fails
    // the loop below.
    shown = std::regex_replace(shown, std::regex("\x1b\\[[0-9;]*m"), "");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), '\n');
    shown.pop_back();
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative.
    for (unsigned char c : shown) {
      EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "control byte " << int(c);
    }
  }
}

}  // namespace
}  // namespace zentra::view
