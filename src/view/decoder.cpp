/*
 * Turns the bytes of a display file into cells, line ends and clears, reported to a ScreenEvents.
 * What a byte leaves open is kept in the decoder's flags from one take to the next, and finish
 * settles it, so it must follow the last take. decodeDisplay collects the events in a Screen;
 * replayDisplay sends a collected display out as events again.
 */
#include "view/decoder.h"

#include "view/attribute_code.h"

namespace zentra::view {

namespace {

constexpr char kCodeLead = 0x01;

// The screen as the bytes arrive: finished lines plus the one being written.
struct Screen : ScreenEvents {
  Display display;
  DisplayLine current;

  void cell(Cell cell) override { current.push_back(cell); }
  void endLine() override {
    display.lines.push_back(std::move(current));
    current.clear();
  }
  void clearScreen() override {
    display.lines.clear();
    current.clear();
  }
};

}  // namespace

void DisplayDecoder::take(std::string_view bytes) {
  for (char byte : bytes) {
    takeByte(byte);
  }
}

void DisplayDecoder::takeByte(char byte) {
  // This comes first because the byte after the lead belongs to the code even when it is a CR, an
  // LF or another 0x01.
  if (codeLeadPending_) {
    codeLeadPending_ = false;
    if (applyAttributeCode(byte, attribute_) == CodeEffect::clearScreen) {
      screen_.clearScreen();
      lineHasCells_ = false;
    }
    return;
  }
  // A CR is a line end only with the LF after it, which may come in the
  // next block.
  if (crPending_) {
    crPending_ = false;
    if (byte == '\n') {
      screen_.endLine();
      lineHasCells_ = false;
      return;
    }
    // The CR goes out before the byte in hand, which is still handled below: "a\rb" gives a, CR,
    // b.
    screen_.cell(Cell{'\r', attribute_});
    lineHasCells_ = true;
  }
  if (byte == kCodeLead) {
    codeLeadPending_ = true;
  } else if (byte == '\r') {
    crPending_ = true;
  } else if (byte == '\n') {
    screen_.endLine();
    lineHasCells_ = false;
  } else {
    screen_.cell(Cell{static_cast<unsigned char>(byte), attribute_});
    lineHasCells_ = true;
  }
}

void DisplayDecoder::finish() {
  if (crPending_) {
    crPending_ = false;
    screen_.cell(Cell{'\r', attribute_});
    lineHasCells_ = true;
  }
  codeLeadPending_ = false;
  if (lineHasCells_) {
    screen_.endLine();
    lineHasCells_ = false;
  }
}

Display decodeDisplay(std::string_view bytes) {
  Screen screen;
  DisplayDecoder decoder(screen);
  decoder.take(bytes);
  decoder.finish();
  // A member of a local is not moved on return unless told to.
  return std::move(screen.display);
}

void replayDisplay(const Display& display, ScreenEvents& screen) {
  for (const DisplayLine& line : display.lines) {
    for (const Cell& cell : line) {
      screen.cell(cell);
    }
    screen.endLine();
  }
}

}  // namespace zentra::view
