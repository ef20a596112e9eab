/*
 * Checks the two key decoders against scripted bytes: decodeTerminalKey, which turns escape
 * sequences and UTF-8 into keys, and decodePipedKey, which takes bytes nearly as they come. The
 * table gives every case a fresh input and decodes one key from it. The later tests call a decoder
 * repeatedly on one input, so a byte read too many or too few would spoil the key after it.
 */
#include "console/keys.h"

#include <gtest/gtest.h>

#include "testing/scripted_keyboard.h"

namespace zentra {
namespace {

using Kind = Key::Kind;

TEST(KeysTest, TerminalKeysDecodeFromTheirUsualSequences) {
  // A number too large for 32 bits must not wrap round to a known key: 4294967299 is 2^32 + 3, and
  // 3 would be Del.
  struct Case {
    // A break between two bursts stands for a pause longer than the decoder waits: Esc with "[C"
    // in a second burst is Esc alone, while the same three bytes in one burst are Right.
    std::vector<std::string> bursts;
    Kind kind;
    // Compared for every kind, so keys that carry no byte must come back with 0. Ctrl+Z does too,
    // though it arrives as 0x1A, whereas Ctrl+C keeps its 0x03.
    int byte;
  } cases[] = {
      {{"a"}, Kind::character, 'a'},
      // The edge between the controls and what a reply takes.
      {{" "}, Kind::character, ' '},
      {{"\x1F"}, Kind::control, 0x1F},
      {{"\t"}, Kind::control, '\t'},
      {{"\x01"}, Kind::control, 0x01},
      {{"\xE2\x98\xBA"}, Kind::character, 0x01},
      {{"\xE2\x99\xAA"}, Kind::character, 0x0D},
      {{"\r"}, Kind::enter, '\r'},
      {{"\n"}, Kind::enter, '\n'},
      {{"\x7F"}, Kind::backspace, 0x7F},
      {{"\x08"}, Kind::backspace, 0x08},
      {{"\x03"}, Kind::interrupt, 0x03},
      {{"\x1A"}, Kind::suspend, 0},
      {{"\x1B"}, Kind::escape, 0x1B},
      {{"\x1B", "[C"}, Kind::escape, 0x1B},
      {{"\x1B[A"}, Kind::other, 0},
      {{"\x1B[B"}, Kind::other, 0},
      {{"\x1B[C"}, Kind::right, 0},
      {{"\x1B[D"}, Kind::left, 0},
      {{"\x1BOC"}, Kind::right, 0},
      {{"\x1B[H"}, Kind::home, 0},
      {{"\x1B[F"}, Kind::end, 0},
      {{"\x1BOH"}, Kind::home, 0},
      {{"\x1BOF"}, Kind::end, 0},
      {{"\x1B[1~"}, Kind::home, 0},
      {{"\x1B[7~"}, Kind::home, 0},
      {{"\x1B[2~"}, Kind::insert, 0},
      {{"\x1B[3~"}, Kind::del, 0},
      {{"\x1B[4~"}, Kind::end, 0},
      {{"\x1B[8~"}, Kind::end, 0},
      {{"\x1B[1;5C"}, Kind::right, 0},
      {{"\x1B[3;2~"}, Kind::del, 0},
      {{"\x1B[15~"}, Kind::other, 0},
      {{"\x1B[4294967299~"}, Kind::other, 0},
      {{"\x1BOP"}, Kind::other, 0},
      {{"\x1Bx"}, Kind::other, 0},
      {{"\x1B["}, Kind::other, 0},
      // Ctrl+Alt+Space at some terminals.
      {{std::string("\x1B\0", 2)}, Kind::other, 0},
      {{"\xC3\xA9"}, Kind::character, 0x82},
      {{"\xC2\xB0"}, Kind::character, 0xF8},
      {{"\xE2\x96\x91"}, Kind::character, 0xB0},
      {{"\xE2\x82\xAC"}, Kind::unmappable, 0},
      {{"\xF0\x9F\x98\x80"}, Kind::unmappable, 0},
      {{"\xA9"}, Kind::unmappable, 0},
      {{"\xC3"}, Kind::unmappable, 0},
      {{""}, Kind::endOfInput, 0},
  };
  for (const Case& c : cases) {
    ScriptedInput input(c.bursts);
    Key key = decodeTerminalKey(input);
    EXPECT_EQ(key.kind, c.kind) << testing::PrintToString(c.bursts);
    EXPECT_EQ(key.byte, c.byte) << testing::PrintToString(c.bursts);
  }
}

TEST(KeysTest, AKeyTakesItsWholeSequenceAndNoMore) {
  // Del ends at its tilde and Left at its D, with the modifier "1;5" skipped, so x and y stay keys
  // of their own.
  ScriptedInput input({"\x1B[3~x\x1B[1;5Dy"});
  EXPECT_EQ(decodeTerminalKey(input).kind, Kind::del);
  EXPECT_EQ(decodeTerminalKey(input).byte, 'x');
  EXPECT_EQ(decodeTerminalKey(input).kind, Kind::left);
  EXPECT_EQ(decodeTerminalKey(input).byte, 'y');
}

// A byte that cannot go on with a character's sequence is the next key,
// however soon it follows.
TEST(KeysTest, ABrokenCharacterLeavesTheNextKeyWhole) {
  // 0xE9 announces two more bytes and x is not one of them, so it fails alone and x survives. The
  // cut-off pairs E2 82 and F0 9F each make one unmappable key, not two, and leave the CR and the
  // Left sequence whole.
  ScriptedInput input({"\xE9x\xC3\xA9\xE2\x82\r\xF0\x9F\x1B[D"});
  for (Key expected : {Key{Kind::unmappable, 0}, Key{Kind::character, 'x'},
                       Key{Kind::character, 0x82}, Key{Kind::unmappable, 0}, Key{Kind::enter, '\r'},
                       Key{Kind::unmappable, 0}, Key{Kind::left, 0}}) {
    Key key = decodeTerminalKey(input);
    EXPECT_EQ(key.kind, expected.kind);
    EXPECT_EQ(key.byte, expected.byte);
  }
}

TEST(KeysTest, PipedBytesAreCharactersExceptCrLfAndNul) {
  // The length is passed because the NUL in second place would otherwise end the string there.
  ScriptedInput input({std::string("\n\0a\x1B\x7F\x03\r\n", 8)});
  std::string seen;
  for (Key key = decodePipedKey(input); key.kind != Kind::endOfInput; key = decodePipedKey(input))
    seen += (key.kind == Kind::enter ? "<enter>" : std::string(1, static_cast<char>(key.byte)));
  EXPECT_EQ(seen, "a\x1B\x7F\x03<enter>");
}

}  // namespace
}  // namespace zentra
