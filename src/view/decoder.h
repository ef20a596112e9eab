#pragma once

#include <string_view>

#include "view/display.h"

namespace zentra::view {

/// What a display file does to a caller's screen, as it happens.
class ScreenEvents {
 public:
  virtual ~ScreenEvents() = default;
  /// A character in its colours, at the end of the current line.
  virtual void cell(Cell cell) = 0;
  /// The current line ends; the next one starts empty.
  virtual void endLine() = 0;
  /// Everything shown so far is thrown away.
  virtual void clearScreen() = 0;
};

/// Shows the bytes of a display file on an empty screen, as the board
/// would, block by block as they are read: 0x01 and the character after it
/// are an attribute code and take no room (an unknown code, or a 0x01 at
/// the very end, is dropped); CR LF, or LF alone, ends a line; every other
/// byte, control bytes included, is a character in the current colours. A
/// clear-screen code throws away everything shown so far. A line end after
/// the last line adds no line. Blocks may end anywhere, inside a code or a
/// CR LF too.
class DisplayDecoder {
 public:
  explicit DisplayDecoder(ScreenEvents& screen) : screen_(screen) {}

  void take(std::string_view bytes);
  /// After the last block.
  void finish();

 private:
  void takeByte(char byte);

  ScreenEvents& screen_;
  Attribute attribute_;
  bool codeLeadPending_ = false;
  bool crPending_ = false;
  bool lineHasCells_ = false;
};

/// The whole display `bytes` shows, for a file known to be small.
Display decodeDisplay(std::string_view bytes);

/// Plays `display` back as the events that show it.
void replayDisplay(const Display& display, ScreenEvents& screen);

}  // namespace zentra::view
