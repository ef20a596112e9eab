/*
 * Turns each line into runs, writes a colour sequence before each run if asked, then the glyphs as
 * UTF-8.
 */
#include "view/terminal_renderer.h"

#include "platform/cp437.h"
#include "view/palette.h"
#include "view/runs.h"

namespace zentra::view {

namespace {

// The leading 0 clears earlier attributes, so each sequence stands alone: bright yellow on blue
// gives 90 + 3 and 40 + 4, that is 0;93;44.
std::string sgrFor(Attribute attribute) {
  const int foreground = (attribute.bright ? 90 : 30) + ansiColourNumber(attribute.foreground);
  const int background = 40 + ansiColourNumber(attribute.background);
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

void appendGlyphs(std::string& out, std::span<const Cell> cells) {
  for (const Cell& cell : cells) {
    appendUtf8(out, cp437ToUnicode(cell.byte));
  }
}

}  // namespace

std::string renderForTerminal(const Display& display, bool coloured) {
  std::string out;
  for (const DisplayLine& line : display.lines) {
    const std::vector<Run> runs = attributeRuns(line);
    for (const Run& run : runs) {
      if (coloured) {
        out += sgrFor(run.attribute);
      }
      appendGlyphs(out, run.cells);
    }
    // An empty line has no runs and set no colours, so it gets only its LF.
    if (coloured && !runs.empty()) {
      out += "\x1b[0m";
    }
    out += '\n';
  }
  return out;
}

}  // namespace zentra::view
