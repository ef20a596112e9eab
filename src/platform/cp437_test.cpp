#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace zentra {
namespace {

TEST(Cp437Test, TerminalTextDrawsEveryByteButTheFourControls) {
  std::string shown;
  appendTerminalText(shown, std::string("\x01\xB0\xCD\x1B[2J\t\a\r\nA\x7F\0", 14));
  EXPECT_EQ(shown, "\u263A\u2591\u2550\u2190[2J\t\a\r\nA\u2302 ");
}

TEST(Cp437Test, EveryByteRoundTripsThroughUnicode) {
  for (int byte = 1; byte < 256; ++byte) {
    auto back = unicodeToCp437(cp437ToUnicode(static_cast<unsigned char>(byte)));
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
  EXPECT_EQ(unicodeToCp437(U'\u00E9'), 0x82);
  EXPECT_EQ(unicodeToCp437(U'\u00B0'), 0xF8);
  EXPECT_FALSE(unicodeToCp437(U'\u20AC').has_value());
}

TEST(Cp437Test, EveryByteHasItsOwnPrintableCharacter) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t glyph = cp437ToUnicode(static_cast<unsigned char>(byte));
    EXPECT_TRUE(glyph >= 0x20 && !(glyph >= 0x7F && glyph < 0xA0)) << "byte " << byte;
    seen.insert(glyph);
  }
  // 0x00 and 0x20 are both blanks; every other byte differs.
  EXPECT_EQ(seen.size(), 255u);
}

TEST(Cp437Test, KnownBytes) {
  struct Case {
    unsigned char byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {0x00, U' '}, {0x01, U'☺'}, {0x0D, U'♪'}, {0x1B, U'←'}, {'A', U'A'},  {0x7F, U'⌂'},
      {0x80, U'Ç'}, {0x9E, U'₧'}, {0xB0, U'░'}, {0xB2, U'▓'}, {0xC1, U'┴'}, {0xC2, U'┬'},
      {0xC5, U'┼'}, {0xCD, U'═'}, {0xE1, U'ß'}, {0xFE, U'■'}, {0xFF, 0xA0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
  }
}

TEST(Cp437Test, Utf8OfEachLength) {
  struct Case {
    char32_t code;
    std::string utf8;
  };
  const Case cases[] = {{U'A', "A"},
                        {U'é', "\xC3\xA9"},
                        {0x7FF, "\xDF\xBF"},
                        {0x800, "\xE0\xA0\x80"},
                        {U'═', "\xE2\x95\x90"}};
  for (const Case& c : cases) {
    std::string out = "x";
    appendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + c.utf8);
  }
}

}  // namespace
}  // namespace zentra
