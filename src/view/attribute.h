#pragma once

namespace zentra::view {

/// The eight base colours, numbered as the VGA palette numbers them. With
/// high intensity a foreground becomes its light form, number + 8.
enum Colour : int {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  magenta = 5,
  brown = 6,
  lightGrey = 7,
};

/// How a character is coloured on a caller's screen.
struct Attribute {
  Colour foreground = lightGrey;
  Colour background = black;
  bool bright = false;

  bool operator==(const Attribute&) const = default;
};

/// The palette entry (0 to 15) the foreground is drawn in: high intensity
/// turns black into dark grey, brown into yellow and light grey into white.
inline int shownForeground(Attribute attribute) {
  return attribute.foreground + (attribute.bright ? 8 : 0);
}

}  // namespace zentra::view
