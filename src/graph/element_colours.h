#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace zentra {

/// Attribute codes as the board's display reads them: 0x01 and one code
/// character each.
using AttributeCode = std::string;

/// The attribute codes of each GraphElement: its foreground's, then its
/// background's.
using ElementColours = std::array<AttributeCode, kGraphElementCount>;

/// The colour `element` is drawn in.
inline const AttributeCode& colourOf(const ElementColours& colours, GraphElement element) {
  return colours[static_cast<size_t>(element)];
}

/// Intensity and colour codes for a foreground name; 0x01 "n" alone for a
/// name that is not known. Names match exactly, case and blanks included.
AttributeCode foregroundCode(std::string_view name);

/// The colour code for a background name; 0x01 "0" for an unknown name.
AttributeCode backgroundCode(std::string_view name);

/// The codes of every element's colour names.
ElementColours buildElementColours(const Settings& settings);

}  // namespace zentra
