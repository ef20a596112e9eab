#pragma once

#include <cstdint>

namespace zentra::view {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

/// Entry `index` (0 to 15) of the 16-colour VGA text palette, the colours a
/// caller's PC screen shows: 0 to 7 the base colours, 8 to 15 their light
/// forms.
Rgb vgaColour(int index);

/// The ANSI SGR colour number (0 to 7) of the base colour of palette entry
/// `index`: ANSI counts red = 1, green = 2, ... where the palette starts
/// with blue.
int ansiColourNumber(int index);

}  // namespace zentra::view
