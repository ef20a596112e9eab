#include "view/decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace zentra::view {
namespace {

using namespace std::string_literals;

// The screen as text, one string per line, to compare layouts at a glance.
std::vector<std::string> texts(const Display& display) {
  std::vector<std::string> lines;
  for (const DisplayLine& line : display.lines) {
    std::string text;
    for (const Cell& cell : line) {
      text += static_cast<char>(cell.byte);
    }
    lines.push_back(text);
  }
  return lines;
}

using Lines = std::vector<std::string>;

TEST(Decoder, CodesTakeNoRoomAndLineEndsSplitLines) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"ab", {"ab"}},
      {"ab\r\n", {"ab"}},
      {"ab\r\n\r\n", {"ab", ""}},
      {"ab\ncd", {"ab", "cd"}},
      {"a\x01hb\x01"
       "4c",
       {"abc"}},
      {"a\x01zb\x01!c\x01\x01"
       "d",
       {"abcd"}},                               // unknown codes are dropped whole
      {"ab\x01", {"ab"}},                       // a code cut off by the end
      {"ab\r\n\x01n", {"ab"}},                  // codes alone make no line
      {"\x01l\r\nab", {"", "ab"}},              // a clear at the start shows nothing
      {"ab\r\ncd\x01lef\r\ngh", {"ef", "gh"}},  // a clear throws away what was shown
      {"\x01L\x01Hab", {"ab"}},
      {"a\rb\r", {"a\rb\r"}},  // a lone CR is a character
      {"\x1b[2J\x07\t"s, {"\x1b[2J\x07\t"}},
      {"a\0b"s, {"a\0b"s}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(texts(decodeDisplay(c.bytes)), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(Decoder, EachCellKeepsTheColoursInForceWhenItWasWritten) {
  const Display display = decodeDisplay(
      "a\x01h\x01y\x01"
      "1b\x01"
      "Cc\r\nd\x01nE\x01zF");
  const Attribute grey;
  const Attribute yellowOnRed{brown, red, true};
  const Attribute lightCyanOnRed{cyan, red, true};
  ASSERT_EQ(display.lines.size(), 2u);
  EXPECT_EQ(display.lines[0],
            (DisplayLine{{'a', grey}, {'b', yellowOnRed}, {'c', lightCyanOnRed}}));
  // Colours run on across a line end; "n" resets them; an unknown code does not.
  EXPECT_EQ(display.lines[1], (DisplayLine{{'d', lightCyanOnRed}, {'E', grey}, {'F', grey}}));
}

TEST(Decoder, ClearScreenKeepsTheColours) {
  const Display display = decodeDisplay("\x01r\x01lx");
  ASSERT_EQ(display.lines.size(), 1u);
  EXPECT_EQ(display.lines[0][0].attribute.foreground, red);
}

}  // namespace
}  // namespace zentra::view
