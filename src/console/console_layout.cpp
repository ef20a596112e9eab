#include "console/console_layout.h"

#include <algorithm>

namespace zentra {

int ConsoleLayout::rowWidth(int terminalWidth) {
  return terminalWidth > 0 ? std::min(terminalWidth, kConsoleWidth) : kConsoleWidth;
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

// Text goes onto the row as far as the row has room, and a full row is
// ended before the next character, in runs: a logon list at a terminal is
// millions of them.
void ConsoleLayout::put(std::string_view text, std::string& out) {
  while (!text.empty()) {
    if (column_ == kConsoleWidth) {
      out += "\r\n";
      newRow();
    }
    std::string_view part = text.substr(0, static_cast<size_t>(kConsoleWidth - column_));
    out += part;
    // After a move between rows the row holds less than the cursor has
    // passed, and what is drawn there joins the end of what it holds.
    size_t at = static_cast<size_t>(column_);
    if (at <= row_.size())
      row_.replace(at, part.size(), part);
    else
      row_ += part;
    column_ += static_cast<int>(part.size());
    drew_ = true;
    text.remove_prefix(part.size());
  }
}

void ConsoleLayout::control(char byte, std::string& out) {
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
    case '\t': {
      // At a full row the blanks start the next one.
      int from = column_ == kConsoleWidth ? 0 : column_;
      int stop = std::min(kConsoleWidth, (from / 8 + 1) * 8);
      put(std::string_view("        ", static_cast<size_t>(stop - from)), out);
      break;
    }
  }
}

void ConsoleLayout::lay(std::string_view bytes, std::string& out) {
  auto isControl = [](char c) { return c == '\r' || c == '\n' || c == '\t'; };
  while (!bytes.empty()) {
    size_t text =
        static_cast<size_t>(std::find_if(bytes.begin(), bytes.end(), isControl) - bytes.begin());
    put(bytes.substr(0, text), out);
    if (text == bytes.size())
      return;
    control(bytes[text], out);
    bytes.remove_prefix(text + 1);
  }
}

// Every row between the cursor and the target is full, so it takes as many
// of the terminal's rows as 80 columns need; within a row the cursor is on
// the terminal row its column falls in, except just after it drew a row's
// last cell, where it still waits on that row.
ConsoleLayout::Move ConsoleLayout::moveTo(int rows, int column, int terminalWidth) {
  int width = rowWidth(terminalWidth);
  int perRow = (kConsoleWidth + width - 1) / width;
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
