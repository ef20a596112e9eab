#pragma once

// A terminal's screen as an xterm draws it, for tests that look at what an
// operator sees rather than at the bytes sent.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zentra {

/// `columns` by `rows` cells, each holding one UTF-8 character. It knows
/// what the program sends a terminal: characters, with the wrap that waits
/// at the right margin until the next one; CR, LF and BS; the cursor moves
/// ESC [ n A, B, C, D and ESC [ H; the erases ESC [ J, ESC [ 2 J and
/// ESC [ K. LF on the last row scrolls. Other sequences are passed over.
/// A resize cuts or widens the rows in place, without rewrapping them, as
/// xterm does.
class TerminalScreen {
 public:
  TerminalScreen(int columns, int rows)
      : columns_(columns), cells_(rows, std::vector<std::string>(columns, " ")) {}

  /// Takes the next bytes the program wrote; a sequence cut off at the end
  /// waits for the rest.
  void feed(std::string_view bytes) {
    held_.append(bytes);
    size_t at = 0;
    while (at < held_.size()) {
      size_t used = step(std::string_view(held_).substr(at));
      if (used == 0)
        break;
      at += used;
    }
    held_.erase(0, at);
  }

  void resize(int columns) {
    for (std::vector<std::string>& row : cells_)
      row.resize(columns, " ");
    columns_ = columns;
    x_ = std::min(x_, columns_ - 1);
    pending_ = false;
  }

  /// Row `y` with its trailing blanks dropped.
  std::string row(int y) const {
    const std::vector<std::string>& cells = cells_[y];
    int end = columns_;
    while (end > 0 && cells[end - 1] == " ")
      --end;
    std::string text;
    for (int x = 0; x < end; ++x)
      text += cells[x];
    return text;
  }

  int rows() const { return static_cast<int>(cells_.size()); }
  /// How many rows have gone off the top.
  int scrolled() const { return scrolled_; }
  /// Where the next character will be drawn: with the wrap pending, the
  /// start of the next row.
  int cursorRow() const { return pending_ ? y_ + 1 : y_; }
  int cursorColumn() const { return pending_ ? 0 : x_; }

 private:
  /// Acts on the sequence at the start of `bytes`; how many bytes it took,
  /// 0 when it is not complete yet.
  size_t step(std::string_view bytes) {
    unsigned char lead = static_cast<unsigned char>(bytes[0]);
    if (lead == 0x1B)
      return escape(bytes);
    if (lead == '\r') {
      x_ = 0;
      pending_ = false;
    } else if (lead == '\n') {
      lineFeed();
      pending_ = false;
    } else if (lead == '\b') {
      x_ = std::max(0, x_ - 1);
      pending_ = false;
    } else if (lead >= 0x20) {
      size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      if (bytes.size() < length)
        return 0;
      draw(std::string(bytes.substr(0, length)));
      return length;
    }
    return 1;
  }

  size_t escape(std::string_view bytes) {
    if (bytes.size() < 2)
      return 0;
    if (bytes[1] != '[')
      return 2;
    size_t final = 2;
    while (final < bytes.size() && !(bytes[final] >= 0x40 && bytes[final] <= 0x7E))
      ++final;
    if (final == bytes.size())
      return 0;
    std::string parameter(bytes.substr(2, final - 2));
    int n = parameter.empty() ? 0 : std::atoi(parameter.c_str());
    int count = std::max(1, n);
    int bottom = rows() - 1;
    switch (bytes[final]) {
      case 'A':
        y_ = std::max(0, y_ - count);
        break;
      case 'B':
        y_ = std::min(bottom, y_ + count);
        break;
      case 'C':
        x_ = std::min(columns_ - 1, x_ + count);
        break;
      case 'D':
        x_ = std::max(0, x_ - count);
        break;
      case 'H':
        y_ = 0;
        x_ = 0;
        break;
      case 'J':
        if (n == 2) {
          erase(0, 0);
        } else {
          erase(y_, x_);
        }
        break;
      case 'K':
        for (int x = x_; x < columns_; ++x)
          cells_[y_][x] = " ";
        break;
    }
    pending_ = false;
    return final + 1;
  }

  void draw(std::string glyph) {
    if (pending_) {
      x_ = 0;
      lineFeed();
      pending_ = false;
    }
    cells_[y_][x_] = std::move(glyph);
    if (x_ == columns_ - 1)
      pending_ = true;
    else
      ++x_;
  }

  void lineFeed() {
    if (y_ < rows() - 1) {
      ++y_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::vector<std::string>(columns_, " "));
    ++scrolled_;
  }

  /// Blanks from (y, x) to the end of the screen.
  void erase(int y, int x) {
    for (int row = y; row < rows(); ++row) {
      for (int column = row == y ? x : 0; column < columns_; ++column)
        cells_[row][column] = " ";
    }
  }

  int columns_;
  std::vector<std::vector<std::string>> cells_;
  int y_ = 0;
  int x_ = 0;
  bool pending_ = false;
  int scrolled_ = 0;
  std::string held_;
};

/// A cell of the screen, counted from the row a line starts on.
struct Cell {
  int row;
  int column;
};

/// Where character `index` of a line stands on a terminal `columns` wide:
/// the console's rows are 80 wide, and a narrower terminal wraps each of
/// them at its own edge.
inline Cell consoleCell(size_t index, int columns) {
  int width = std::min(columns, 80);
  int perRow = (80 + width - 1) / width;
  int column = static_cast<int>(index % 80);
  return {static_cast<int>(index / 80) * perRow + column / width, column % width};
}

/// Whether a cursor on `cell` stands where the next key acts on character
/// `index` of a line `length` long. Behind the last character of a full
/// row it may also wait after that character, as an 80-column terminal's
/// does, since the next row need not exist yet.
inline bool cursorAt(Cell cell, size_t index, size_t length, int columns) {
  Cell next = consoleCell(index, columns);
  if (cell.row == next.row && cell.column == next.column)
    return true;
  if (index != length || index == 0 || index % 80 != 0)
    return false;
  Cell behind = consoleCell(index - 1, columns);
  if (++behind.column == columns)
    behind = {behind.row + 1, 0};
  return cell.row == behind.row && cell.column == behind.column;
}

/// The rows `line` takes on a terminal `columns` wide.
inline std::vector<std::string> consoleRows(std::string_view line, int columns) {
  std::vector<std::string> rows;
  for (size_t at = 0; at < line.size(); ++at) {
    Cell cell = consoleCell(at, columns);
    rows.resize(static_cast<size_t>(cell.row) + 1);
    rows.back() += line[at];
  }
  return rows;
}

/// The screen's cursor as a cell counted from row `top`, with a wrap that
/// waits taken as done.
template <class Screen>
Cell cursorFrom(const Screen& screen, int top) {
  return {screen.cursorRow() - top, screen.cursorColumn()};
}

}  // namespace zentra
