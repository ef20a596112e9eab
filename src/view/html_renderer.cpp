#include "view/html_renderer.h"

#include <cstdio>

#include "platform/cp437.h"
#include "view/palette.h"

namespace zentra::view {

namespace {

std::string hexColour(int index) {
  const Rgb rgb = vgaColour(index);
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

void appendEscaped(std::string& out, char32_t code) {
  switch (code) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      appendUtf8(out, code);
  }
}

// The title is a file name, already in the system's encoding: its bytes
// are kept as they are.
std::string escapedTitle(std::string_view title) {
  std::string out;
  for (char c : title) {
    if (c == '&' || c == '<' || c == '>') {
      appendEscaped(out, static_cast<char32_t>(c));
    } else {
      out += c;
    }
  }
  return out;
}

// Box-drawing and shade characters of neighbouring lines must meet, as
// they do on a text screen. They are as tall as the font's ascent and
// descent, which each font and each device scale round differently, so the
// line height stays a little below that of every font listed: the glyphs
// overlap by a fraction of a pixel instead of leaving a black line. At
// 17px the cell keeps the board screen's proportions, about 9 by 16.
std::string styleSheet() {
  std::string css =
      "body{margin:0;padding:16px;background:#000000}\n"
      "pre{margin:0;font-family:Consolas,Menlo,\"DejaVu Sans Mono\",\"Liberation Mono\",\"Courier "
      "New\",monospace;"
      "font-size:16px;line-height:17px;color:#aaaaaa;background:#000000}\n";
  for (int index = 0; index < 16; ++index) {
    css += ".f" + std::to_string(index) + "{color:" + hexColour(index) + "}\n";
  }
  for (int index = 0; index < 8; ++index) {
    css += ".b" + std::to_string(index) + "{background:" + hexColour(index) + "}\n";
  }
  return css;
}

}  // namespace

HtmlWriter::HtmlWriter(OutputBytes& out, std::string_view title) : out_(out) {
  out_.append("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
              escapedTitle(title) + "</title>\n<style>\n" + styleSheet() +
              "</style>\n</head>\n<body>\n"
              // A parser drops the line end right after <pre>; this one, so
              // that an empty first line survives.
              "<pre>\n");
  bodyStart_ = out_.size();
}

void HtmlWriter::cell(Cell cell) {
  if (run_ != cell.attribute) {
    if (run_) {
      out_.append("</span>");
    }
    out_.append("<span class=\"f" + std::to_string(shownForeground(cell.attribute)) + " b" +
                std::to_string(cell.attribute.background) + "\">");
    run_ = cell.attribute;
  }
  std::string glyph;
  appendEscaped(glyph, cp437ToUnicode(cell.byte));
  out_.append(glyph);
}

void HtmlWriter::endLine() {
  if (run_) {
    out_.append("</span>");
  }
  run_.reset();
  out_.append("\n");
}

void HtmlWriter::clearScreen() {
  out_.cutTo(bodyStart_);
  run_.reset();
}

void HtmlWriter::finish() {
  out_.append("</pre>\n</body>\n</html>\n");
}

std::string renderHtml(const Display& display, std::string_view title) {
  StringBytes out;
  HtmlWriter writer(out, title);
  replayDisplay(display, writer);
  writer.finish();
  return std::move(out.bytes());
}

}  // namespace zentra::view
