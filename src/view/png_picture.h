#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentra::view {

/// Whether this build draws PNG pictures: it needs the picture library,
/// which not every system has.
bool pngPicturesBuilt();

/// The most lines a PNG picture may have at scale 1. The picture is drawn
/// whole in memory, about 25 KiB a line at scale 1 and as many times that
/// as its pixels at a larger scale, and the program keeps within 64 MiB
/// (bench/view_memory.sh measures it).
inline constexpr size_t kMaxPngLinesAtScale1 = 1800;

/// The most lines a PNG picture may have at `scale`.
inline size_t maxPngLines(int scale) {
  return kMaxPngLinesAtScale1 / static_cast<size_t>(scale * scale);
}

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
