#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "view/decoder.h"
#include "view/output_bytes.h"

namespace zentra::view {

/// Writes the screen as a self-contained HTML page titled `title`: one
/// <pre> on a black page, each run of cells that share their colours a
/// <span> whose classes pick its foreground (f0-f15) and background (b0-b7)
/// from the VGA palette held in the page's own style sheet. Glyphs are
/// Unicode characters, with &, < and > escaped; the page loads nothing
/// from elsewhere. The page is complete once finish() is called.
class HtmlWriter : public ScreenEvents {
 public:
  HtmlWriter(OutputBytes& out, std::string_view title);

  void cell(Cell cell) override;
  void endLine() override;
  void clearScreen() override;
  void finish();

 private:
  OutputBytes& out_;
  // Where the screen's lines start, after the page's head.
  uint64_t bodyStart_ = 0;
  std::optional<Attribute> run_;
};

/// `display` as HtmlWriter writes it.
std::string renderHtml(const Display& display, std::string_view title);

}  // namespace zentra::view
