#pragma once

#include <optional>
#include <string>

#include "view/decoder.h"
#include "view/output_bytes.h"

namespace zentra::view {

/// Writes the screen for a terminal as it is shown: every glyph in UTF-8
/// and each line ended by LF. With `coloured`, each run of cells that
/// share their colours is preceded by an ANSI SGR sequence for them (light
/// foregrounds as 90-97, so they do not depend on how the terminal shows
/// bold) and every line that set colours ends with a reset, so a
/// background never runs on to the line's end.
class TerminalWriter : public ScreenEvents {
 public:
  TerminalWriter(OutputBytes& out, bool coloured) : out_(out), coloured_(coloured) {}

  void cell(Cell cell) override;
  void endLine() override;
  void clearScreen() override;

 private:
  OutputBytes& out_;
  bool coloured_;
  // The colours of the run in progress; none at the start of a line.
  std::optional<Attribute> run_;
};

/// `display` as TerminalWriter writes it.
std::string renderForTerminal(const Display& display, bool coloured);

}  // namespace zentra::view
