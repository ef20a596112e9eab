#include "view/sauce.h"

#include <algorithm>

namespace zentra::view {

namespace {

constexpr char kCharacterData = 1;
constexpr char kAnsiFile = 1;
constexpr char kIceColoursFlag = 0x01;

void appendPadded(std::string& out, const std::string& text, size_t width, char pad) {
  out += text.substr(0, width);
  out.append(width - std::min(text.size(), width), pad);
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int at = 0; at < bytes; ++at) {
    out += static_cast<char>((value >> (8 * at)) & 0xFF);
  }
}

}  // namespace

std::string sauceRecord(const SauceFields& fields) {
  std::string out = "SAUCE00";
  appendPadded(out, fields.title, 35, ' ');
  // Author and group are the operator's to fill in; the date is left out
  // so that the same graph always gives the same bytes.
  appendPadded(out, "", 20 + 20 + 8, ' ');
  appendLittleEndian(out, fields.fileSize, 4);
  out += kCharacterData;
  out += kAnsiFile;
  appendLittleEndian(out, fields.columns, 2);
  appendLittleEndian(out, fields.lines, 2);
  appendLittleEndian(out, 0, 4);  // the third and fourth type fields are unused
  out += '\0';                    // no comment block
  out += fields.iceColours ? kIceColoursFlag : '\0';
  appendPadded(out, fields.font, 22, '\0');
  return out;
}

}  // namespace zentra::view
