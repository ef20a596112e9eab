/*
 * Turns replayed screen events into UTF-8 text, writing a colour sequence only where a cell's
 * colours differ from the run before it.
 */
#include "view/terminal_renderer.h"

#include "platform/cp437.h"
#include "view/palette.h"

namespace zentra::view {

namespace {

// The leading 0 drops whatever an earlier sequence set. Light yellow on yellow gives 0;93;43, from
// 90 + 3 and 40 + 3.
std::string sgrFor(Attribute attribute) {
  const int foreground = (attribute.bright ? 90 : 30) + ansiColourNumber(attribute.foreground);
  const int background = 40 + ansiColourNumber(attribute.background);
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

}  // namespace

void TerminalWriter::cell(Cell cell) {
  if (run_ != cell.attribute) {
    if (coloured_) {
      out_.append(sgrFor(cell.attribute));
    }
    run_ = cell.attribute;
  }
  std::string glyph;
  appendUtf8(glyph, cp437ToUnicode(cell.byte));
  out_.append(glyph);
}

void TerminalWriter::endLine() {
  if (coloured_ && run_) {
    out_.append("\x1b[0m");
  }
  run_.reset();
  out_.append("\n");
}

// The run is forgotten too: its sequence went with the dropped bytes, and the next cell must write
// its own.
void TerminalWriter::clearScreen() {
  out_.cutTo(0);
  run_.reset();
}

std::string renderForTerminal(const Display& display, bool coloured) {
  StringBytes out;
  TerminalWriter writer(out, coloured);
  replayDisplay(display, writer);
  return std::move(out.bytes());
}

}  // namespace zentra::view
