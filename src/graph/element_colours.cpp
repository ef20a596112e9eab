/*
 * Turns the colour names from the settings into the attribute codes that colour the graph. One
 * template searches two constant tables, and buildElementColours joins a foreground and a
 * background code for each element. The background table has just eight names, so "yellow" or
 * "light cyan" falls back to the black code there.
 */
#include "graph/element_colours.h"

namespace zentra {
namespace {

struct NamedCode {
  std::string_view name;
  std::string_view code;
};

// A code character that is also a hexadecimal digit needs its own literal: "\x01b" would be the
// single byte 0x1B, not 0x01 and then b.
constexpr NamedCode kForegrounds[] = {
    {"black", "\x01h\x01k"},
    {"blue",
     "\x01n\x01"
     "b"},
    {"green", "\x01n\x01g"},
    {"cyan",
     "\x01n\x01"
     "c"},
    {"red", "\x01n\x01r"},
    {"magenta", "\x01n\x01m"},
    {"brown", "\x01n\x01y"},
    {"white", "\x01n\x01w"},
    {"grey", "\x01n\x01k"},
    {"light blue",
     "\x01h\x01"
     "b"},
    {"light green", "\x01h\x01g"},
    {"light cyan",
     "\x01h\x01"
     "c"},
    {"light red", "\x01h\x01r"},
    {"light magenta", "\x01h\x01m"},
    {"yellow", "\x01h\x01y"},
};

constexpr NamedCode kBackgrounds[] = {
    {"black",
     "\x01"
     "0"},
    {"blue",
     "\x01"
     "4"},
    {"green",
     "\x01"
     "2"},
    {"cyan",
     "\x01"
     "6"},
    {"red",
     "\x01"
     "1"},
    {"magenta",
     "\x01"
     "5"},
    {"brown",
     "\x01"
     "3"},
    {"white",
     "\x01"
     "7"},
};

template <size_t N>
AttributeCode lookUp(const NamedCode (&table)[N], std::string_view name,
                     std::string_view fallback) {
  for (const NamedCode& entry : table) {
    if (entry.name == name)
      return AttributeCode(entry.code);
  }
  return AttributeCode(fallback);
}

}  // namespace

AttributeCode foregroundCode(std::string_view name) {
  return lookUp(kForegrounds, name, "\x01n");
}

AttributeCode backgroundCode(std::string_view name) {
  return lookUp(kBackgrounds, name,
                "\x01"
                "0");
}

ElementColours buildElementColours(const Settings& settings) {
  ElementColours colours;
  for (size_t k = 0; k < colours.size(); ++k) {
    const ColourPair& names = settings.colourNames.pairs[k];
    // "light red" on "green" gives 0x01 h, 0x01 r, 0x01 2.
    colours[k] = foregroundCode(names.foreground) + backgroundCode(names.background);
  }
  return colours;
}

}  // namespace zentra
