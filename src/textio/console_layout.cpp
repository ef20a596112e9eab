#include "textio/console_layout.h"

#include <algorithm>

namespace zentra {

int ConsoleLayout::rowWidth(int terminalWidth) {
  return terminalWidth > 0 ? std::min(terminalWidth, kScreenColumns) : kScreenColumns;
}

std::string ConsoleLayout::sequenceFor(Move move) {
  std::string sequence = "\r";
  if (move.rows < 0)
    sequence += "\x1B[" + std::to_string(-move.rows) + "A";
  if (move.rows > 0)
    sequence += "\x1B[" + std::to_string(move.rows) + "B";
  if (move.column > 0)
    sequence += "\x1B[" + std::to_string(move.column) + "C";
  return sequence;
}

void ConsoleLayout::newRow() {
  column_ = 0;
  row_.clear();
}

void ConsoleLayout::put(char byte, std::string& out) {
  if (column_ == kScreenColumns) {
    out += "\r\n";
    newRow();
  }
  out += byte;
  if (static_cast<size_t>(column_) < row_.size())
    row_[column_] = byte;
  else
    row_ += byte;
  ++column_;
  drew_ = true;
}

void ConsoleLayout::lay(std::string_view bytes, std::string& out) {
  for (char byte : bytes) {
    switch (byte) {
      case '\r':
        column_ = 0;
        drew_ = false;
        out += byte;
        break;
      case '\n':
        // The program writes LF only behind CR.
        newRow();
        drew_ = false;
        out += byte;
        break;
      case '\a':
        out += byte;
        break;
      case '\t': {
        int stop = column_ == kScreenColumns ? 8 : std::min(kScreenColumns, (column_ / 8 + 1) * 8);
        do {
          put(' ', out);
        } while (column_ != stop);
        break;
      }
      default:
        put(byte, out);
    }
  }
}

// Every row between the cursor and the target is full, so it takes as many
// of the terminal's rows as 80 columns need; within a row the cursor is on
// the terminal row its column falls in, except just after it drew a row's
// last cell, where it still waits on that row.
ConsoleLayout::Move ConsoleLayout::moveTo(int rows, int column, int terminalWidth) {
  int width = rowWidth(terminalWidth);
  int perRow = (kScreenColumns + width - 1) / width;
  bool waiting = drew_ && column_ > 0 && column_ % width == 0;
  int here = waiting ? (column_ - 1) / width : column_ / width;
  if (rows != 0)
    row_.clear();
  column_ = column;
  drew_ = false;
  return Move{rows * perRow + column / width - here, column % width};
}

void ConsoleLayout::clear() {
  newRow();
  drew_ = false;
}

std::string ConsoleLayout::rowSoFar() const {
  std::string shown = row_.substr(0, std::min(row_.size(), static_cast<size_t>(column_)));
  shown.resize(static_cast<size_t>(column_), ' ');
  return shown;
}

}  // namespace zentra
