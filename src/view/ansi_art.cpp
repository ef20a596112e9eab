/*
 * Checks whether a display can be a picture and writes it as ANSI art. pictureProblem returns the
 * first obstacle in words, or an empty string; renderAnsiArt does not repeat that check. The
 * output is the coloured bytes line by line, a colour reset, an end-of-file byte and the SAUCE
 * record.
 */
#include "view/ansi_art.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "view/palette.h"
#include "view/runs.h"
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

// The width is checked before the bytes, and the first problem found is returned. Lines and
// columns count from 1.
std::string lineProblem(const DisplayLine& line, size_t number) {
  const std::string where = "line " + std::to_string(number);
  if (line.size() > kPictureColumns) {
    return where + " is " + std::to_string(line.size()) + " columns wide; a picture is " +
           std::to_string(kPictureColumns);
  }
  for (size_t column = 0; column < line.size(); ++column) {
    if (isControlInAnsiArt(line[column].byte)) {
      return where + ", column " + std::to_string(column + 1) + " holds the byte " +
             hexByte(line[column].byte) + ", which ANSI art takes as a control";
    }
  }
  return {};
}

}  // namespace

std::string pictureProblem(const Display& display) {
  if (display.lines.empty()) {
    return "it shows nothing";
  }
  if (display.lines.size() > kMaxPictureLines) {
    return "it has " + std::to_string(display.lines.size()) + " lines; a picture holds " +
           std::to_string(kMaxPictureLines);
  }
  for (size_t at = 0; at < display.lines.size(); ++at) {
    if (std::string problem = lineProblem(display.lines[at], at + 1); !problem.empty()) {
      return problem;
    }
  }
  return {};
}

std::string ansiArtSgr(int foreground, int background) {
  // The leading 0 clears bold and blink left by the sequence before, so each one states the whole
  // colour. Bold (1) stands for a bright foreground, blink (5) for a bright background.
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
  std::string out;
  bool brightBackground = false;
  // Unknown at the start: a reader may come to the file in any colours.
  std::optional<Attribute> current;
  for (const DisplayLine& line : display.lines) {
    for (const Run& run : attributeRuns(line)) {
      // An empty optional equals no attribute, so the first run writes its colours. current
      // outlives the line, so a line that goes on in the same colours writes no sequence.
      if (run.attribute != current) {
        const int background = run.attribute.background;
        out += ansiArtSgr(shownForeground(run.attribute), background);
        // One bright background is enough to set iceColours, which tells a reader to show blink as
        // a bright background.
        brightBackground = brightBackground || background >= kFirstBright;
        current = run.attribute;
      }
      for (const Cell& cell : run.cells) {
        out += static_cast<char>(cell.byte);
      }
    }
    out += "\r\n";
  }
  // A terminal that is shown the file keeps its own colours after it.
  out += "\x1b[0m";
  // fileSize is taken before the end-of-file byte is added, so it counts neither that byte nor the
  // record.
  const SauceFields fields{
      .title = "ZENTRA graph",
      .fileSize = static_cast<std::uint32_t>(out.size()),
      .columns = kPictureColumns,
      .lines = static_cast<std::uint16_t>(display.lines.size()),
      .iceColours = brightBackground,
      .font = "IBM VGA",
  };
  out += kEndOfFile;
  return out + sauceRecord(fields);
}

}  // namespace zentra::view
