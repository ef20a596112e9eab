#pragma once

#include <cstddef>
#include <string>

#include "view/display.h"

namespace zentra::view {

/// An ANSI picture is as wide as the PC screen it was drawn for.
inline constexpr int kPictureColumns = 80;

/// A SAUCE record counts lines in 16 bits.
inline constexpr size_t kMaxPictureLines = 65535;

/// Why `display` cannot be drawn as ANSI art, or an empty text when it
/// can: it shows nothing, has more lines than a SAUCE record counts, has a
/// line wider than kPictureColumns (it would wrap, and the picture would
/// not be the display), or holds a byte that ANSI art takes as a control
/// (TAB, CR, the end-of-file mark 0x1A, ESC) rather than as a glyph.
std::string pictureProblem(const Display& display);

/// The SGR sequence that sets VGA palette entries `foreground` and
/// `background` (0 to 15) the way ANSI art does: a reset, bold for a
/// bright foreground, blink for a bright background (read as a bright
/// background by viewers with iCE colours), then the base colours.
std::string ansiArtSgr(int foreground, int background);

/// `display` as an ANSI art file: for each line its cells as code page
/// 437 bytes, an SGR sequence before every cell whose colours differ from
/// the cell before it (and before the first), CR LF after each line, a
/// reset after the last, then 0x1A and the SAUCE record ("ZENTRA graph",
/// 80 columns, the line count, font "IBM VGA", the iCE flag when a bright
/// background occurs). Expects a display that pictureProblem accepts.
std::string renderAnsiArt(const Display& display);

}  // namespace zentra::view
