/*
 * Checks applyAttributeCode code by code from one fixed attribute, then as a sequence on a single
 * attribute, then with codes that must not touch the colours. odd() supplies the fixed start, and
 * is also the expected result where nothing may change.
 */
#include "view/attribute_code.h"

#include <gtest/gtest.h>

#include <cctype>

namespace zentra::view {
namespace {

// Starts from a state every code changes something in.
Attribute odd() {
  return Attribute{magenta, cyan, true};
}

TEST(AttributeCode, EachCodeAndWhatItChanges) {
  struct Case {
    char code;
    Attribute after;
  };
  const Case cases[] = {
      {'n', Attribute{lightGrey, black, false}}, {'h', Attribute{magenta, cyan, true}},
      {'k', Attribute{black, cyan, true}},       {'b', Attribute{blue, cyan, true}},
      {'g', Attribute{green, cyan, true}},       {'c', Attribute{cyan, cyan, true}},
      {'r', Attribute{red, cyan, true}},         {'m', Attribute{magenta, cyan, true}},
      {'y', Attribute{brown, cyan, true}},       {'w', Attribute{lightGrey, cyan, true}},
      {'0', Attribute{magenta, black, true}},    {'1', Attribute{magenta, red, true}},
      {'2', Attribute{magenta, green, true}},    {'3', Attribute{magenta, brown, true}},
      {'4', Attribute{magenta, blue, true}},     {'5', Attribute{magenta, magenta, true}},
      {'6', Attribute{magenta, cyan, true}},     {'7', Attribute{magenta, lightGrey, true}},
  };
  for (const Case& c : cases) {
    // toupper leaves a digit as it is, so the digit rows run the same code twice.
    for (char code : {c.code, static_cast<char>(std::toupper(c.code))}) {
      Attribute attribute = odd();
      // A known code reports attributeChanged even when it sets the value already there, as 'm'
      // does on magenta.
      EXPECT_EQ(applyAttributeCode(code, attribute), CodeEffect::attributeChanged) << code;
      EXPECT_EQ(attribute, c.after) << code;
    }
  }
}

// The steps share one attribute, so their order matters: brown is 6, "h" adds 8 for 14, and each
// later colour keeps that 8 until "n" drops it.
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
  // '8' and '9' lie just past the last background digit, and 0xB0 is negative where char is
  // signed; both must miss each range check.
  for (char code : {'l', 'L', '8', '9', 'a', 'z', 'x', ' ', '\x01', '\r', '\xB0'}) {
    Attribute attribute = odd();
    const CodeEffect effect = applyAttributeCode(code, attribute);
    EXPECT_EQ(effect, code == 'l' || code == 'L' ? CodeEffect::clearScreen : CodeEffect::unknown)
        << int(code);
    EXPECT_EQ(attribute, odd()) << int(code);
  }
}

}  // namespace
}  // namespace zentra::view
