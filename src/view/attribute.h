#pragma once

namespace zentra::view {

/// The eight base colours, numbered as the VGA palette numbers them. With
/// high intensity a foreground becomes its light form, number + 8.
enum Colour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
};

/// How a character is coloured on a caller's screen.
struct Attribute {
  Colour foreground = kLightGrey;
  Colour background = kBlack;
  bool bright = false;

  bool operator==(const Attribute&) const = default;
};

/// The palette entry (0 to 15) the foreground is drawn in: high intensity
/// turns black into dark grey, brown into yellow and light grey into white.
inline int shownForeground(Attribute attribute) {
  return attribute.foreground + (attribute.bright ? 8 : 0);
}

}  // namespace zentra::view
