#pragma once

#include <string>

#include "view/display.h"

namespace zentra::view {

/// Writes `display` for a terminal: every glyph in UTF-8 and each line
/// ended by LF. With `coloured`, each run of cells is preceded by an ANSI
/// SGR sequence for its colours (light foregrounds as 90-97, so they do not
/// depend on how the terminal shows bold) and every line that set colours
/// ends with a reset, so a background never runs on to the line's end.
std::string renderForTerminal(const Display& display, bool coloured);

}  // namespace zentra::view
