#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace zentra {
namespace {

TEST(Cp437Test, TerminalTextDrawsEveryByteButTheThreeControls) {
  std::string shown;
  appendTerminalText(shown, std::string("\x01\xB0\xCD\x1B[2J\t\a\r\nA\x7F\0", 14));
  EXPECT_EQ(shown, "\u263A\u2591\u2550\u2190[2J\t\u2022\r\nA\u2302 ");
}

TEST(Cp437Test, EveryByteRoundTripsThroughUnicode) {
  // Starts at 1 because 0x00 shares its blank with 0x20, and U+0020 leads back to 0x20 only.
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
    // Rules out the control ranges below 0x20 and from 0x7F to 0x9F. U+00A0, the glyph of 0xFF, is
    // the first value allowed again.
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
    // The cast makes the message show a number; an unsigned char would print as a character.
    EXPECT_EQ(cp437ToUnicode(c.byte), c.glyph) << "byte " << int(c.byte);
  }
}

// Each case sits on one side of a range's edge: a byte or a character one
// step further belongs to the other rule.
TEST(Cp437Test, TextKeepsAsciiAsItIsAndSpellsTheRestInUtf8) {
  struct Case {
    std::string text;
    std::string utf8;
  };
  const Case cases[] = {
      {std::string("\0\x01\x1F", 3), std::string("\0\x01\x1F", 3)},
      {" A~\x7F", " A~\x7F"},
      {"\x80", "\u00C7"},
      {"\x81", "\u00FC"},
      {"\xFF", "\u00A0"},
      {"l\x94gs\\\x80", "l\u00F6gs\\\u00C7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8FromCp437Text(c.text), c.utf8) << c.text;
  }
}

// A line for a log or a pipe on a system whose readers take the code page.
TEST(Cp437Test, Utf8TextInTheCodePageWithWhatItLacksSpeltOut) {
  struct Case {
    std::string utf8;
    std::string text;
  };
  const Case cases[] = {
      {"c:\\BBS\\L\u00D6GSX\\010327.lol", "c:\\BBS\\L\x99GSX\\010327.lol"},
      {" A~", " A~"},
      {"\u00C7\u00A0\u2593", "\x80\xFF\xB2"},
      // Lacking: the euro sign, a letter of four bytes, and what the code
      // page shows only in its control range.
      {"1\u20AC", "1\\xE2\\x82\\xAC"},
      {"\U0001F600", "\\xF0\\x9F\\x98\\x80"},
      {"\u263A\u2302", "\\xE2\\x98\\xBA\\xE2\\x8C\\x82"},
      {std::string("\x01\x7F", 2), "\\x01\\x7F"},
      // No UTF-8: each byte on its own.
      {"a\xC3(\x99", "a\\xC3(\\x99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp437TextFromUtf8(c.utf8), c.text) << c.utf8;
  }
}

// A control code has no byte of its own: 0x1F gives nothing, while its picture U+25BC gives 0x1F.
// In the same way 0x7F is reached only through U+2302.
TEST(Cp437Test, UnicodeReachesTheByteThatShowsIt) {
  struct Case {
    char32_t code;
    std::optional<unsigned char> byte;
  };
  const Case cases[] = {
      {0x1F, std::nullopt},    {U' ', 0x20},      {U'~', 0x7E},
      {0x7F, std::nullopt},    {U'\u2302', 0x7F}, {U'\u25BC', 0x1F},
      {U'\u00C7', 0x80},       {0xA0, 0xFF},      {0x80, std::nullopt},
      {0x10000, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unicodeToCp437(c.code), c.byte) << std::hex << uint32_t(c.code);
  }
}

// Valid sequences stand next to the nearest invalid ones: C2 80 is the first two-byte form and C1
// BF is overlong, ED 9F BF is the last before the surrogates, F4 8F BF BF the last of all. E2 95
// is cut short, C3 ( lacks its continuation byte, and the x after C3 A9 must not count in the
// length.
TEST(Cp437Test, Utf8CharactersAtTheEdgesOfEachLength) {
  struct Case {
    std::string bytes;
    char32_t code;
    size_t length;
  };
  const Case cases[] = {
      {"\x7F", 0x7F, 1},
      {"\x80", 0, 0},
      {"\xC1\xBF", 0, 0},
      {"\xC2\x80", 0x80, 2},
      {"\xDF\xBF", 0x7FF, 2},
      {"\xE0\x9F\xBF", 0, 0},
      {"\xE0\xA0\x80", 0x800, 3},
      {"\xED\x9F\xBF", 0xD7FF, 3},
      {"\xED\xA0\x80", 0, 0},
      {"\xED\xBF\xBF", 0, 0},
      {"\xEE\x80\x80", 0xE000, 3},
      {"\xF0\x8F\xBF\xBF", 0, 0},
      {"\xF0\x90\x80\x80", 0x10000, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\xF4\x90\x80\x80", 0, 0},
      {"\xF5\x80\x80\x80", 0, 0},
      {"\xE2\x95", 0, 0},
      {"\xC3(", 0, 0},
      {"\xC3\xA9x", 0xE9, 2},
  };
  for (const Case& c : cases) {
    const Utf8Character got = firstUtf8Character(c.bytes);
    EXPECT_EQ(got.length, c.length) << c.bytes;
    // The code is compared for well-formed input only; with length 0 it carries no meaning.
    if (c.length != 0) {
      EXPECT_EQ(got.code, c.code) << c.bytes;
    }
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
    // Starting from a non-empty string shows that appendUtf8 adds to out and does not replace it.
    std::string out = "x";
    appendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + c.utf8);
  }
}

// Code page 437 has no ellipsis: the one that shortens a name reads as
// three dots there, where another missing character is spelt out.
TEST(Cp437Test, AnEllipsisBecomesThreeDots) {
  EXPECT_EQ(cp437TextFromUtf8("/sbbs\u2026\u2026logs/\xE2\x80\xA5"),
            "/sbbs......logs/\\xE2\\x80\\xA5");
}

}  // namespace
}  // namespace zentra
