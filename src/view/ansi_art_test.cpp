#include "view/ansi_art.h"

#include <gtest/gtest.h>

#include "testing/view_fixture.h"
#include "view/decoder.h"
#include "view/sauce.h"

namespace zentra::view {
namespace {

std::string art(std::string_view displayFile) {
  return renderAnsiArt(decodeDisplay(displayFile));
}

// The picture before its end-of-file mark and SAUCE record.
std::string body(const std::string& ansiArt) {
  return ansiArt.substr(0, ansiArt.rfind('\x1a'));
}

TEST(AnsiArt, FixturesArePinnedByteForByte) {
  EXPECT_EQ(art(fixture("board_screen.asc")), fixture("board_screen.ans"));
  EXPECT_EQ(art(fixture("every_colour.asc")), fixture("every_colour.ans"));
}

TEST(AnsiArt, SgrPerColourChangeAndCrLfLines) {
  struct Case {
    std::string displayFile;
    std::string body;
  };
  const Case cases[] = {
      {"a", "\x1b[0;37;40ma\r\n\x1b[0m"},
      // Colours carry over a line end, as on the screen: no new SGR.
      {"\x01h\x01y\x01"
       "4ab\r\ncd\r\n",
       "\x1b[0;1;33;44mab\r\ncd\r\n\x1b[0m"},
      {"\x01r\x01"
       "1a\x01hb\x01n\x01r\x01"
       "1c",
       "\x1b[0;31;41ma\x1b[0;1;31;41mb\x1b[0;31;41mc\r\n\x1b[0m"},
      // A code that changes nothing, or that the board does not know, leaves
      // no trace.
      {"\x01n\x01wa\x01za\x01?", "\x1b[0;37;40maa\r\n\x1b[0m"},
      // An empty line is a line end alone; the graph's code page bytes pass
      // as they are.
      {"\r\n\xB0\xB2\xC5\xCD", "\r\n\x1b[0;37;40m\xB0\xB2\xC5\xCD\r\n\x1b[0m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(body(art(c.displayFile)), c.body) << testing::PrintToString(c.displayFile);
  }
}

TEST(AnsiArt, SgrForEveryBrightness) {
  EXPECT_EQ(ansiArtSgr(7, 0), "\x1b[0;37;40m");
  EXPECT_EQ(ansiArtSgr(8, 4), "\x1b[0;1;30;41m");
  EXPECT_EQ(ansiArtSgr(1, 14), "\x1b[0;5;34;43m");
  EXPECT_EQ(ansiArtSgr(15, 9), "\x1b[0;1;5;37;44m");
}

TEST(AnsiArt, SauceRecordClosesTheFile) {
  const std::string file =
      art("\x01l\x01h\x01g\x01"
          "6ab\r\n\r\nc\r\n");
  const size_t mark = file.size() - 129;
  ASSERT_EQ(file[mark], '\x1a');
  EXPECT_EQ(file.find('\x1a'), mark);
  const std::string sauce = file.substr(mark + 1);
  EXPECT_EQ(sauce.substr(0, 7), "SAUCE00");
  EXPECT_EQ(sauce.substr(7, 35), "ZENTRA graph" + std::string(23, ' '));
  EXPECT_EQ(sauce.substr(42, 48), std::string(48, ' '));  // author, group, date
  const std::string sizeBytes = {static_cast<char>(mark), 0, 0, 0};
  EXPECT_EQ(sauce.substr(90, 4), sizeBytes);
  EXPECT_EQ(sauce.substr(94, 2), std::string("\x01\x01", 2));          // character data, ANSi
  EXPECT_EQ(sauce.substr(96, 4), std::string("\x50\x00\x03\x00", 4));  // 80 columns, 3 lines
  EXPECT_EQ(sauce.substr(100, 6), std::string(6, '\0'));               // no comments, no iCE flag
  EXPECT_EQ(sauce.substr(106), "IBM VGA" + std::string(15, '\0'));
}

// No board's code gives a bright background, so only the record itself can
// show that the flag is set where one would need it.
TEST(AnsiArt, SauceRecordFlagsBlinkAsBrightBackgrounds) {
  for (bool ice : {false, true}) {
    const std::string record = sauceRecord(
        {.title = "t", .fileSize = 1, .columns = 80, .lines = 1, .iceColours = ice, .font = "f"});
    ASSERT_EQ(record.size(), 128u);
    EXPECT_EQ(record[105], ice ? '\x01' : '\0') << ice;
  }
}

TEST(AnsiArt, WhatCannotBeDrawnIsNamed) {
  struct Case {
    std::string displayFile;
    std::string problem;
  };
  const Case cases[] = {
      {"", "it shows nothing"},
      {"ab\x01l", "it shows nothing"},
      {std::string(80, 'x') + "\r\n", ""},
      {"\x01ha\r\n\r\n" + std::string(81, 'x'),
       "line 3 is more than 80 columns wide; a picture is 80"},
      {"ab\tc", "line 1, column 3 holds the byte 0x09, which ANSI art takes as a control"},
      {"a\r\nb\rc", "line 2, column 2 holds the byte 0x0D, which ANSI art takes as a control"},
      {"\x1a", "line 1, column 1 holds the byte 0x1A, which ANSI art takes as a control"},
      {"\x01r\x1b[2J", "line 1, column 1 holds the byte 0x1B, which ANSI art takes as a control"},
      {std::string("\x00\x07\x7f\xff", 4), ""},
      {std::string(kMaxPictureLines, '\n'), ""},
      {std::string(kMaxPictureLines + 1, '\n'),
       "it has more than 65535 lines; a picture holds 65535"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureProblem(decodeDisplay(c.displayFile)), c.problem)
        << testing::PrintToString(c.displayFile.substr(0, 90));
  }
}

}  // namespace
}  // namespace zentra::view
