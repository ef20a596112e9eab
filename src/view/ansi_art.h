#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "view/decoder.h"
#include "view/output_bytes.h"

namespace zentra::view {

/// An ANSI picture is as wide as the PC screen it was drawn for.
inline constexpr int kPictureColumns = 80;

/// A SAUCE record counts lines in 16 bits.
inline constexpr size_t kMaxPictureLines = 65535;

/// Writes the screen as an ANSI art file as it is shown: for each line its
/// cells as code page 437 bytes, an SGR sequence before every cell whose
/// colours differ from the cell before it (and before the first), CR LF
/// after each line; finish() adds a reset, then 0x1A and the SAUCE record
/// ("ZENTRA graph", 80 columns, the line count, font "IBM VGA", the iCE
/// flag when a bright background occurs).
///
/// What cannot be drawn is refused as soon as it is seen, and problem()
/// then says why (it stays empty while all is well): a line wider than
/// kPictureColumns (it would wrap, and the picture would not be the
/// display), more lines than `maxLines`, which `limitText` names, a byte
/// that ANSI art takes as a control (TAB, CR, the end-of-file mark 0x1A,
/// ESC) rather than as a glyph, and, at finish(), a screen that shows
/// nothing. Nothing more is written once a problem is found.
class AnsiArtWriter : public ScreenEvents {
 public:
  explicit AnsiArtWriter(OutputBytes& out, size_t maxLines = kMaxPictureLines,
                         std::string limitText = "a picture holds");

  void cell(Cell cell) override;
  void endLine() override;
  void clearScreen() override;
  void finish();
  const std::string& problem() const { return problem_; }

 private:
  OutputBytes& out_;
  size_t maxLines_;
  std::string limitText_;
  std::string problem_;
  size_t lines_ = 0;
  size_t column_ = 0;
  bool brightBackground_ = false;
  // Unknown at the start: a reader may come to the file in any colours.
  std::optional<Attribute> current_;
};

/// Why `display` cannot be drawn as ANSI art (see AnsiArtWriter), or an
/// empty text when it can.
std::string pictureProblem(const Display& display);

/// The SGR sequence that sets VGA palette entries `foreground` and
/// `background` (0 to 15) the way ANSI art does: a reset, bold for a
/// bright foreground, blink for a bright background (read as a bright
/// background by viewers with iCE colours), then the base colours.
std::string ansiArtSgr(int foreground, int background);

/// `display` as AnsiArtWriter writes it. Expects a display that
/// pictureProblem accepts.
std::string renderAnsiArt(const Display& display);

}  // namespace zentra::view
