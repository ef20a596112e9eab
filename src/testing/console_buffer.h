#pragma once

// A Windows console's screen buffer as its calls change it, for tests that
// look at what a console drawn through them shows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/console_controls.h"
#include "platform/cp437.h"

namespace zentra {

/// `columns` by `rows` cells, each a UTF-16 character and its colours, and
/// the cursor. It wraps no text of its own: the painter draws at cells.
/// A new line on the last row scrolls, bringing a row in the colours set
/// last, as a console does.
class ConsoleBuffer final : public ConsoleCalls {
 public:
  static constexpr ConsoleColours kOwnColours = 0x07;

  ConsoleBuffer(int columns, int rows)
      : columns_(columns), cells_(rows, blankRow(kOwnColours)), written_(kOwnColours) {}

  bool state(State& state) override {
    state = {columns_, this->rows(), x_, y_, written_};
    return true;
  }
  void draw(int x, int y, std::wstring_view text, ConsoleColours colours) override {
    for (wchar_t c : text) {
      if (x >= columns_)
        return;
      cells_[y][x++] = {c, colours};
    }
  }
  void blank(int x, int y, size_t cells, ConsoleColours colours) override {
    for (; cells > 0 && y < rows(); --cells) {
      cells_[y][x] = {L' ', colours};
      if (++x == columns_) {
        x = 0;
        ++y;
      }
    }
  }
  void placeCursor(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void newLine() override {
    x_ = 0;
    if (y_ < rows() - 1) {
      ++y_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(blankRow(written_));
    ++scrolled_;
  }
  void setColours(ConsoleColours colours) override { written_ = colours; }
  void ringBell() override { ++bells; }
  void clear() override {
    for (std::vector<Cell>& row : cells_)
      row = blankRow(written_);
    x_ = y_ = 0;
  }

  /// Row `y` in UTF-8 with its trailing blanks dropped.
  std::string row(int y) const {
    std::string text;
    size_t kept = 0;
    for (const Cell& cell : cells_[y]) {
      appendUtf8(text, cell.character);
      if (cell.character != L' ')
        kept = text.size();
    }
    text.resize(kept);
    return text;
  }
  ConsoleColours colours(int x, int y) const { return cells_[y][x].colours; }
  /// The colours the console writes in, as SetConsoleTextAttribute left them.
  ConsoleColours writtenColours() const { return written_; }
  int rows() const { return static_cast<int>(cells_.size()); }
  int columns() const { return columns_; }
  int scrolled() const { return scrolled_; }
  int cursorRow() const { return y_; }
  int cursorColumn() const { return x_; }

  int bells = 0;

 private:
  struct Cell {
    wchar_t character;
    ConsoleColours colours;
  };
  std::vector<Cell> blankRow(ConsoleColours colours) const {
    return std::vector<Cell>(static_cast<size_t>(columns_), Cell{L' ', colours});
  }

  int columns_;
  std::vector<std::vector<Cell>> cells_;
  ConsoleColours written_;
  int x_ = 0;
  int y_ = 0;
  int scrolled_ = 0;
};

/// `text` in UTF-16, as the console takes it: every glyph the program
/// shows lies below U+10000.
inline std::wstring wideText(std::string_view text) {
  std::wstring wide;
  while (!text.empty()) {
    Utf8Character c = firstUtf8Character(text);
    size_t length = c.length == 0 ? 1 : c.length;
    wide += c.length == 0 ? L'\xFFFD' : static_cast<wchar_t>(c.code);
    text.remove_prefix(length);
  }
  return wide;
}

/// A console buffer drawn on by a painter, which is fed terminal output as
/// a terminal is: a Windows console as the program draws on it.
class PaintedConsole {
 public:
  PaintedConsole(int columns, int rows) : buffer(columns, rows) {}
  void feed(std::string_view bytes) { painter_.show(wideText(bytes), buffer); }

  std::string row(int y) const { return buffer.row(y); }
  int rows() const { return buffer.rows(); }
  int scrolled() const { return buffer.scrolled(); }
  /// Where the next character will be drawn: with the wrap waiting, the
  /// start of the next row.
  int cursorRow() const { return buffer.cursorRow() + (painter_.wrapWaits() ? 1 : 0); }
  int cursorColumn() const { return painter_.wrapWaits() ? 0 : buffer.cursorColumn(); }

  ConsoleBuffer buffer;

 private:
  ConsolePainter painter_;
};

}  // namespace zentra
