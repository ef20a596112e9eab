/*
 * Turns a replayed display into an ANSI art file. The cells, line ends and clears of the screen
 * arrive as events and are written to the output at once, and finish must come after the last of
 * them. The first problem found is kept and makes later calls do nothing. pictureProblem and
 * renderAnsiArt run the same steps, one keeping the reason and the other the bytes.
 */
#include "view/ansi_art.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "view/palette.h"
#include "view/sauce.h"

namespace zentra::view {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr int kFirstBright = 8;

// The bytes an ANSI art reader acts on instead of drawing them.
bool isControlInAnsiArt(unsigned char byte) {
  return byte == '\t' || byte == '\r' || byte == kEndOfFile || byte == 0x1B;
}

std::string hexByte(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

// The writer keeps a reference to `out`, which must outlive it.
AnsiArtWriter::AnsiArtWriter(OutputBytes& out, size_t maxLines, std::string limitText)
    : out_(out), maxLines_(maxLines), limitText_(std::move(limitText)) {}

void AnsiArtWriter::cell(Cell cell) {
  if (!problem_.empty()) {
    return;
  }
  const std::string where = "line " + std::to_string(lines_ + 1);
  // Checked before the cell is written, so 80 cells pass and the 81st is refused.
  if (column_ == kPictureColumns) {
    problem_ = where + " is more than " + std::to_string(kPictureColumns) +
               " columns wide; a picture is " + std::to_string(kPictureColumns);
    return;
  }
  if (isControlInAnsiArt(cell.byte)) {
    problem_ = where + ", column " + std::to_string(column_ + 1) + " holds the byte " +
               hexByte(cell.byte) + ", which ANSI art takes as a control";
    return;
  }
  // An empty current_ differs from every attribute, which gives the first cell its sequence.
  if (cell.attribute != current_) {
    const int background = cell.attribute.background;
    out_.append(ansiArtSgr(shownForeground(cell.attribute), background));
    brightBackground_ = brightBackground_ || background >= kFirstBright;
    current_ = cell.attribute;
  }
  out_.append(std::string_view(reinterpret_cast<const char*>(&cell.byte), 1));
  ++column_;
}

void AnsiArtWriter::endLine() {
  if (!problem_.empty()) {
    return;
  }
  if (lines_ == maxLines_) {
    problem_ = "it has more than " + std::to_string(maxLines_) + " lines; " + limitText_ + " " +
               std::to_string(maxLines_);
    return;
  }
  // current_ is kept, since a line end does not change the reader's colours.
  out_.append("\r\n");
  ++lines_;
  column_ = 0;
}

void AnsiArtWriter::clearScreen() {
  if (!problem_.empty()) {
    return;
  }
  // The colour sequences are cut away with the cells, so current_ must be forgotten too, or the
  // next cell could go without its colours.
  out_.cutTo(0);
  lines_ = 0;
  column_ = 0;
  brightBackground_ = false;
  current_.reset();
}

void AnsiArtWriter::finish() {
  if (!problem_.empty()) {
    return;
  }
  if (lines_ == 0) {
    problem_ = "it shows nothing";
    return;
  }
  // A terminal that is shown the file keeps its own colours after it.
  out_.append("\x1b[0m");
  // The size is taken after the reset but before the end-of-file mark, so it counts neither the
  // mark nor the record. The default line limit keeps lines_ within 16 bits.
  const SauceFields fields{
      .title = "ZENTRA graph",
      .fileSize = static_cast<std::uint32_t>(out_.size()),
      .columns = kPictureColumns,
      .lines = static_cast<std::uint16_t>(lines_),
      .iceColours = brightBackground_,
      .font = "IBM VGA",
  };
  out_.append(std::string(1, kEndOfFile) + sauceRecord(fields));
}

std::string pictureProblem(const Display& display) {
  StringBytes out;
  AnsiArtWriter writer(out);
  replayDisplay(display, writer);
  writer.finish();
  return writer.problem();
}

std::string ansiArtSgr(int foreground, int background) {
  // The leading 0 clears bold and blink left by earlier cells. Foreground 1 on background 14 gives
  // 0;5;34;43.
  std::string sgr = "\x1b[0;";
  if (foreground >= kFirstBright) {
    sgr += "1;";
  }
  if (background >= kFirstBright) {
    sgr += "5;";
  }
  return sgr + std::to_string(30 + ansiColourNumber(foreground)) + ";" +
         std::to_string(40 + ansiColourNumber(background)) + "m";
}

std::string renderAnsiArt(const Display& display) {
  StringBytes out;
  AnsiArtWriter writer(out);
  replayDisplay(display, writer);
  // The problem is not looked at here: a refused display yields the bytes written before it was
  // found, without reset or record.
  writer.finish();
  return std::move(out.bytes());
}

}  // namespace zentra::view
