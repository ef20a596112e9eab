#include "platform/cp437.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zentra
