#pragma once

#include <string>
#include <string_view>

namespace zentra::view {

/// Whether this build draws PNG pictures: it needs the picture library,
/// which not every system has.
bool pngPicturesBuilt();

/// The bytes of a PNG file, or in `error` why none was drawn.
struct PngPicture {
  std::string bytes;
  std::string error;
};

/// Draws `ansiArt` (as renderAnsiArt writes it) as the ANSI art tools draw
/// it: the IBM PC 80x25 font, 8 pixels a column, iCE colours, each font
/// pixel `scale` pixels square (1 to kMaxScale). Where pngPicturesBuilt()
/// is false, it only says so.
PngPicture drawPng(std::string_view ansiArt, int scale);

}  // namespace zentra::view
