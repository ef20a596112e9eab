#pragma once

#include <string>
#include <string_view>

#include "view/display.h"

namespace zentra::view {

/// Writes `display` as a self-contained HTML page titled `title`: one
/// <pre> on a black page, each run of cells a <span> whose classes pick
/// its foreground (f0-f15) and background (b0-b7) from the VGA palette
/// held in the page's own style sheet. Glyphs are Unicode characters, with
/// &, < and > escaped; the page loads nothing from elsewhere.
std::string renderHtml(const Display& display, std::string_view title);

}  // namespace zentra::view
