#pragma once

#include <string>
#include <string_view>

#include "textio/output_channel.h"

namespace zentra {

/// The 80-column console shown on a terminal of any width. On a wider
/// terminal the rows still break at column 80, or a long item would wrap
/// elsewhere than the column count says; on a narrower one each row of 80
/// takes several of the terminal's, which cursor moves must count. Both
/// devices that draw on a screen share it, so they lay text out alike.
class ConsoleLayout {
 public:
  /// A cursor move on the terminal: `rows` down (up when negative), then
  /// to `column` of that row.
  struct Move {
    int rows;
    int column;
  };

  /// Appends `bytes` to `out` as the terminal must get them: a line end
  /// before a character that finds its row full, and TAB as the blanks up
  /// to the column the column rules give, since the terminal's own tab
  /// stops neither stop at 80 nor wrap.
  void lay(std::string_view bytes, std::string& out);

  /// The terminal's move for `rows` rows of 80 columns down (up when
  /// negative) and to `column` (0 to 79) on such a row, on a terminal
  /// `terminalWidth` columns wide. Only rows already written are reached.
  Move moveTo(int rows, int column, int terminalWidth);

  /// After the screen was cleared: the top-left corner.
  void clear();

  /// What the current row shows left of the cursor, as far as it is known;
  /// blanks stand for cells written before a move between rows.
  std::string rowSoFar() const;

  /// The width that row arithmetic must use on a terminal that wide: rows
  /// of a terminal narrower than 80 wrap by themselves.
  static int rowWidth(int terminalWidth);

  /// `move` as a terminal that takes ANSI sequences gets it: CR, then up
  /// or down, then right.
  static std::string sequenceFor(Move move);

 private:
  void put(std::string_view text, std::string& out);
  void control(char byte, std::string& out);
  void newRow();

  /// Columns taken on the current row, 80 when it is full.
  int column_ = 0;
  /// Whether the last thing done was to draw a character: a terminal
  /// holds its cursor on a row's last cell until the next one comes.
  bool drew_ = false;
  std::string row_;
};

}  // namespace zentra
