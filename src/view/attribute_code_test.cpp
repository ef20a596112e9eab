#include "view/attribute_code.h"

#include <gtest/gtest.h>

#include <cctype>

namespace zentra::view {
namespace {

// Starts from a state every code changes something in.
Attribute odd() {
  return Attribute{kMagenta, kCyan, true};
}

TEST(AttributeCode, EachCodeAndWhatItChanges) {
  struct Case {
    char code;
    Attribute after;
  };
  const Case cases[] = {
      {'n', Attribute{kLightGrey, kBlack, false}}, {'h', Attribute{kMagenta, kCyan, true}},
      {'k', Attribute{kBlack, kCyan, true}},       {'b', Attribute{kBlue, kCyan, true}},
      {'g', Attribute{kGreen, kCyan, true}},       {'c', Attribute{kCyan, kCyan, true}},
      {'r', Attribute{kRed, kCyan, true}},         {'m', Attribute{kMagenta, kCyan, true}},
      {'y', Attribute{kBrown, kCyan, true}},       {'w', Attribute{kLightGrey, kCyan, true}},
      {'0', Attribute{kMagenta, kBlack, true}},    {'1', Attribute{kMagenta, kRed, true}},
      {'2', Attribute{kMagenta, kGreen, true}},    {'3', Attribute{kMagenta, kBrown, true}},
      {'4', Attribute{kMagenta, kBlue, true}},     {'5', Attribute{kMagenta, kMagenta, true}},
      {'6', Attribute{kMagenta, kCyan, true}},     {'7', Attribute{kMagenta, kLightGrey, true}},
  };
  for (const Case& c : cases) {
    for (char code : {c.code, static_cast<char>(std::toupper(c.code))}) {
      Attribute attribute = odd();
      EXPECT_EQ(applyAttributeCode(code, attribute), CodeEffect::kAttributeChanged) << code;
      EXPECT_EQ(attribute, c.after) << code;
    }
  }
}

TEST(AttributeCode, HighIntensityOnlyFromH) {
  Attribute attribute;
  applyAttributeCode('y', attribute);
  EXPECT_EQ(shownForeground(attribute), 6);  // brown
  applyAttributeCode('h', attribute);
  EXPECT_EQ(shownForeground(attribute), 14);  // yellow
  applyAttributeCode('k', attribute);
  EXPECT_EQ(shownForeground(attribute), 8);  // dark grey: a colour keeps the intensity
  applyAttributeCode('w', attribute);
  EXPECT_EQ(shownForeground(attribute), 15);
  applyAttributeCode('n', attribute);
  EXPECT_EQ(shownForeground(attribute), 7);
}

TEST(AttributeCode, ClearScreenAndUnknownCodesLeaveTheColours) {
  for (char code : {'l', 'L', '8', '9', 'a', 'z', 'x', ' ', '\x01', '\r', '\xB0'}) {
    Attribute attribute = odd();
    const CodeEffect effect = applyAttributeCode(code, attribute);
    EXPECT_EQ(effect, code == 'l' || code == 'L' ? CodeEffect::kClearScreen : CodeEffect::kUnknown)
        << int(code);
    EXPECT_EQ(attribute, odd()) << int(code);
  }
}

}  // namespace
}  // namespace zentra::view
