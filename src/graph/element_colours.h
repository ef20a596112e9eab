#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zentra {

struct Settings;

/// Attribute codes as the board's display reads them: 0x01 and one code
/// character each.
using AttributeCode = std::string;

/// The seven coloured parts of the graph, numbered as the colour names of
/// the settings are.
enum class GraphElement { Label1 = 1, Label2, TimeLine, Grid, UsageData, Stats1, Stats2 };

/// Index 0 is the fixed base colour (grey on black); index k the colour of
/// GraphElement k.
using ElementColours = std::array<AttributeCode, 8>;
inline constexpr size_t kBaseColour = 0;

/// The colour `element` is drawn in.
inline const AttributeCode& colourOf(const ElementColours& colours, GraphElement element) {
  return colours[static_cast<size_t>(element)];
}

/// Intensity and colour codes for a foreground name; 0x01 "n" alone for a
/// name that is not known. Names match exactly, case and blanks included.
AttributeCode foregroundCode(std::string_view name);

/// The colour code for a background name; 0x01 "0" for an unknown name.
AttributeCode backgroundCode(std::string_view name);

ElementColours buildElementColours(const Settings& settings);

}  // namespace zentra
