#pragma once

#include <string>
#include <string_view>

#include "console/console_device.h"
#include "console/console_layout.h"
#include "platform/cp437.h"
#include "testing/terminal_screen.h"

namespace zentra {

/// A console device that draws on a screen model `columns` wide the way
/// standard output draws on a terminal (`TerminalScreen`) or on a Windows
/// console (`PaintedConsole`), for tests of what the editor leaves on the
/// screen at any width. It starts on the bottom row, so the cursor can
/// never move down to a row not yet written.
template <class Screen>
class ScreenConsoleOn : public ConsoleDevice {
 public:
  explicit ScreenConsoleOn(int columns) : screen(columns, kRows), columns_(columns) {
    screen.feed(std::string(kRows - 1, '\n'));
  }
  void write(std::string_view bytes) override {
    std::string laid, shown;
    layout_.lay(bytes, laid);
    appendTerminalText(shown, laid);
    screen.feed(shown);
  }
  void clearScreen() override {
    layout_.clear();
    screen.feed("\x1B[H\x1B[2J");
  }
  void ringBell() override { screen.feed("\a"); }
  void flush() override {}
  int rowWidth() const override { return ConsoleLayout::rowWidth(columns_); }
  void moveCursor(int rows, int column) override {
    screen.feed(ConsoleLayout::sequenceFor(layout_.moveTo(rows, column, columns_)));
  }
  void eraseToEnd() override { screen.feed("\x1B[J"); }
  std::string rowSoFar() const override { return layout_.rowSoFar(); }

  /// The row a line written first stands on, however far it scrolled.
  int firstRow() const { return kRows - 1 - screen.scrolled(); }

  static constexpr int kRows = 24;
  Screen screen;

 private:
  int columns_;
  ConsoleLayout layout_;
};

using ScreenConsole = ScreenConsoleOn<TerminalScreen>;

}  // namespace zentra
