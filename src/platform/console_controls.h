#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zentra {

/// A piece of terminal output, as a console that is drawn through its own
/// calls (cursor position, fill, attributes) takes it: text to draw, or one
/// of the controls that the program and the viewer send.
struct ConsoleStep {
  enum class Kind {
    text,
    carriageReturn,
    lineFeed,
    backspace,
    bell,
    cursorUp,
    cursorDown,
    cursorRight,
    cursorLeft,
    home,
    eraseBelow,
    eraseAll,
    /// Select graphic rendition: `text` holds its parameters.
    colours,
    /// A control no console draws: left out.
    other,
  };
  Kind kind = Kind::text;
  std::wstring_view text;
  int count = 1;
};

/// `output` cut into its text and its controls (CR, LF, BS, BEL and
/// ESC [ parameters final).
std::vector<ConsoleStep> consoleSteps(std::wstring_view output);

/// A console's colours as its calls take them: the foreground in the low
/// four bits (blue 1, green 2, red 4, intensity 8), the background in the
/// next four. The viewer's palette numbers its colours the same way.
using ConsoleColours = std::uint16_t;

/// The colours after the SGR parameters `parameters` ("0;33;44"), from
/// `current`; 0, an empty list and 39 or 49 go back to those of
/// `original`, the console's own.
ConsoleColours coloursAfter(std::wstring_view parameters, ConsoleColours current,
                            ConsoleColours original);

/// What a console offers the painter. Rows and columns count from 0 at the
/// top left of the screen buffer.
class ConsoleCalls {
 public:
  struct State {
    int columns = 0;
    int rows = 0;
    int x = 0;
    int y = 0;
    ConsoleColours colours = 0;
  };
  virtual ~ConsoleCalls() = default;
  /// The buffer's size, the cursor and the colours the console writes in;
  /// false when it is no console.
  virtual bool state(State& state) = 0;
  /// Draws `text` from (x, y) on one row, in `colours`, leaving the cursor
  /// where it is.
  virtual void draw(int x, int y, std::wstring_view text, ConsoleColours colours) = 0;
  /// Blanks `cells` cells from (x, y) on, row after row, in `colours`.
  virtual void blank(int x, int y, size_t cells, ConsoleColours colours) = 0;
  virtual void placeCursor(int x, int y) = 0;
  /// Moves the cursor to the start of the next row, scrolling the buffer
  /// up by one on its last row.
  virtual void newLine() = 0;
  /// The colours of what the console writes itself from now on: the new
  /// rows that scrolling brings, and the text of the next program.
  virtual void setColours(ConsoleColours colours) = 0;
  virtual void ringBell() = 0;
  /// Blanks the whole buffer with the cursor at the top left.
  virtual void clear() = 0;
};

/// Draws terminal output on a console through its calls, as a terminal
/// draws it: every console takes the calls, and none needs to understand
/// a control. Like a terminal it keeps, between one output and the next,
/// a wrap that waits at the right margin (the cursor stays on the last
/// cell of a full row until the next character comes, whereas a console
/// moves on at once) and the colours; one painter is kept for as long as
/// the console is drawn on.
class ConsolePainter {
 public:
  void show(std::wstring_view output, ConsoleCalls& console);
  /// Whether the cursor waits on the last cell of a full row, so that the
  /// next character starts the next row.
  bool wrapWaits() const { return pending_; }

 private:
  void draw(std::wstring_view text, ConsoleCalls& console);
  void lineFeed(ConsoleCalls& console);
  void moveTo(int x, int y, ConsoleCalls& console);

  ConsoleCalls::State at_;
  /// Set where a full row was drawn and the cursor waits on its last cell;
  /// only while the cursor is still where the painter left it.
  bool pending_ = false;
  int pendingX_ = -1;
  int pendingY_ = -1;
  bool started_ = false;
  ConsoleColours original_ = 0;
  ConsoleColours colours_ = 0;
};

}  // namespace zentra
