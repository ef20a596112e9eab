/*
 * Pins down the attribute codes that colour names turn into, first for single names, then for the
 * names the set-up help offers, and last for a whole Settings object. Codes are compared byte for
 * byte, fallbacks for unknown names included.
 */
#include "graph/element_colours.h"

#include <gtest/gtest.h>

#include <set>

#include "settings/settings.h"
#include "settings/setup_dialogue.h"

namespace zentra {
namespace {

// Names are not trimmed or folded, so "Black", " red" and "light  blue" with two blanks are all
// unknown. Foreground and background have separate tables: yellow is a foreground, but as a
// background it falls back to black's "0". The expected strings are split because a hex escape
// swallows every hex digit behind it, as it would the 0, 4 or b here.
TEST(ColourCodeTest, ForegroundAndBackgroundPairs) {
  struct Case {
    std::string foreground, background, codes;
  } cases[] = {
      {"white", "black",
       "\x01n\x01w\x01"
       "0"},
      {"yellow", "yellow",
       "\x01h\x01y\x01"
       "0"},
      {"blue", "blue",
       "\x01n\x01"
       "b\x01"
       "4"},
      {"grey", "light cyan",
       "\x01n\x01k\x01"
       "0"},
      {"black", "white",
       "\x01h\x01k\x01"
       "7"},
      {"brown", "brown",
       "\x01n\x01y\x01"
       "3"},
      {"light magenta", "magenta",
       "\x01h\x01m\x01"
       "5"},
      {"Black", "RED",
       "\x01n\x01"
       "0"},
      {" red", "red ",
       "\x01n\x01"
       "0"},
      {"lightblue", "",
       "\x01n\x01"
       "0"},
      {"light  blue", "cyan",
       "\x01n\x01"
       "6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(foregroundCode(c.foreground) + backgroundCode(c.background), c.codes)
        << c.foreground << " on " << c.background;
  }
}

// An operator types what the set-up help shows: every name there must be
// one the tables take, and no colour may be offered twice. An unknown
// background reads as black, so a second black gives it away too.
TEST(ColourCodeTest, TheSetUpHelpOffersEachColourOnceByANameTheTablesTake) {
  std::set<AttributeCode> foregrounds, backgrounds;
  for (const auto& row : kForegroundHelp) {
    for (std::string_view name : row) {
      // The intensity code with no colour behind it is the answer for an unknown name.
      EXPECT_NE(foregroundCode(name), "\x01n") << name;
      // insert reports false in second when an earlier name already gave the same code.
      EXPECT_TRUE(foregrounds.insert(foregroundCode(name)).second) << name;
    }
  }
  for (const auto& row : kBackgroundHelp) {
    for (std::string_view name : row)
      EXPECT_TRUE(backgrounds.insert(backgroundCode(name)).second) << name;
  }
}

TEST(ColourCodeTest, ElementColoursFollowTheSettingsAndBaseIsFixed) {
  Settings settings;
  // Only this element is given names; Label1 and Stats2 below show the fallback codes, while Base
  // has a colour without any setting.
  settings.colourNames[GraphElement::TimeLine] = {"light red", "green"};
  ElementColours colours = buildElementColours(settings);
  EXPECT_EQ(colourOf(colours, GraphElement::Base),
            "\x01n\x01k\x01"
            "0");
  EXPECT_EQ(colourOf(colours, GraphElement::TimeLine),
            "\x01h\x01r\x01"
            "2");
  EXPECT_EQ(colourOf(colours, GraphElement::Label1),
            "\x01n\x01"
            "0");
  EXPECT_EQ(colourOf(colours, GraphElement::Stats2),
            "\x01n\x01"
            "0");
}

}  // namespace
}  // namespace zentra
