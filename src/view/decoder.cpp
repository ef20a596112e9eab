/*
 * Walks the bytes once, sorting each position into attribute code, line end or character, and
 * applies it to a Screen that gathers the lines. The current attribute lives in Screen and is
 * copied into each cell as it is written.
 */
#include "view/decoder.h"

#include "view/attribute_code.h"

namespace zentra::view {

namespace {

constexpr char kCodeLead = 0x01;

// The screen as the bytes arrive: finished lines plus the one being written.
struct Screen {
  Display display;
  DisplayLine current;
  Attribute attribute;

  void put(unsigned char byte) { current.push_back(Cell{byte, attribute}); }
  void endLine() {
    display.lines.push_back(std::move(current));
    // A moved-from vector has no promised contents, so it is emptied before reuse.
    current.clear();
  }
  // The attribute is left alone, so colours outlast a clear.
  void clear() {
    display.lines.clear();
    current.clear();
  }
  Display finish() {
    // "ab\r\n" has already closed its line and gets no empty second one.
    if (!current.empty()) {
      endLine();
    }
    return std::move(display);
  }
};

bool isLineEndAt(std::string_view bytes, size_t at) {
  return bytes[at] == '\n' || (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n');
}

}  // namespace

Display decodeDisplay(std::string_view bytes) {
  Screen screen;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] == kCodeLead) {
      if (at + 1 < bytes.size() &&
          applyAttributeCode(bytes[at + 1], screen.attribute) == CodeEffect::clearScreen) {
        screen.clear();
      }
      // Skips the code character even if it is a line feed; after a final 0x01 this steps past the
      // end, which stops the loop.
      at += 2;
    } else if (isLineEndAt(bytes, at)) {
      screen.endLine();
      at += bytes[at] == '\r' ? 2 : 1;
    } else {
      screen.put(static_cast<unsigned char>(bytes[at]));
      at += 1;
    }
  }
  return screen.finish();
}

}  // namespace zentra::view
