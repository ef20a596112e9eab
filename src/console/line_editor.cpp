#include "console/line_editor.h"

#include "console/console_device.h"
#include "console/console_reply.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

// The reply is drawn from a known column and every byte of it takes one
// cell, so the cursor can be moved to any character of it with relative
// moves, however many rows it wraps onto and however the screen has
// scrolled. Rows are those of the 80-column console, which a narrower
// terminal wraps once more at its own edge. The one trap is the edge of
// the terminal's rows: a terminal that has just drawn the last cell of one
// keeps the cursor there with the wrap pending, which `pendingWrap_`
// follows.
class ReplyEditor {
 public:
  ReplyEditor(OutputChannel& console, Keyboard& keyboard)
      : console_(console), screen_(*console.screen()), keyboard_(keyboard), resizes_(keyboard) {
    if (console_.column() >= kConsoleWidth)
      console_.endLine();
    start_ = static_cast<size_t>(console_.column());
    lineStart_ = screen_.rowSoFar();
    lineStart_.resize(start_, ' ');
    rowWidth_ = static_cast<size_t>(screen_.rowWidth());
  }

  std::string run() {
    for (;;) {
      Key key = keyboard_.nextKey();
      switch (key.kind) {
        case Key::Kind::character:
          type(key.byte);
          break;
        case Key::Kind::unmappable:
        case Key::Kind::control:
          console_.ringBell();
          break;
        case Key::Kind::backspace:
          if (cursor_ > 0)
            erase(--cursor_);
          break;
        case Key::Kind::del:
          if (cursor_ < text_.size())
            erase(cursor_);
          break;
        case Key::Kind::left:
          if (cursor_ > 0)
            placeCursor(--cursor_);
          break;
        case Key::Kind::right:
          if (cursor_ < text_.size())
            placeCursor(++cursor_);
          break;
        case Key::Kind::home:
          placeCursor(cursor_ = 0);
          break;
        case Key::Kind::end:
          placeCursor(cursor_ = text_.size());
          break;
        case Key::Kind::insert:
          inserting_ = !inserting_;
          break;
        case Key::Kind::escape:
          clear();
          break;
        case Key::Kind::enter:
          placeCursor(text_.size());
          console_.endLine();
          return text_;
        case Key::Kind::interrupt:
          placeCursor(text_.size());
          throw Failure::operatorBreak();
        case Key::Kind::resize:
          redrawAll();
          break;
        case Key::Kind::suspend:
          keyboard_.suspend();
          break;
        case Key::Kind::resumed:
          redrawBelow();
          break;
        case Key::Kind::endOfInput:
          throw Failure(message::kInputPastEnd, Step::readReply, kStandardInput);
        case Key::Kind::other:
          break;
      }
    }
  }

 private:
  // A character whose glyph lies in the control range (typed as ☺ or ♪)
  // is stored as that byte; the keys that send control bytes themselves
  // never get here.
  void type(unsigned char byte) {
    bool lengthens = inserting_ || cursor_ == text_.size();
    if ((lengthens && text_.size() == kMaxReplyLength) || !replyTakes(byte)) {
      console_.ringBell();
      return;
    }
    if (inserting_ && cursor_ < text_.size()) {
      text_.insert(cursor_, 1, static_cast<char>(byte));
      redrawFrom(cursor_);
    } else {
      if (cursor_ == text_.size())
        text_ += static_cast<char>(byte);
      else
        text_[cursor_] = static_cast<char>(byte);
      show(cursor_, 1);
    }
    placeCursor(++cursor_);
  }

  void erase(size_t at) {
    text_.erase(at, 1);
    redrawFrom(at);
    placeCursor(cursor_);
  }

  void clear() {
    if (text_.empty())
      return;
    text_.clear();
    cursor_ = 0;
    redrawFrom(0);
  }

  /// Redraws the reply from `at`, which must be a cell already drawn.
  void redrawFrom(size_t at) {
    moveToCell(at);
    screen_.eraseToEnd();
    show(at, text_.size() - at);
  }

  // Some terminals rewrap their rows to the new width and some cut them,
  // so nothing already on the screen can be found again for sure: the
  // reply's line starts over at the top of a cleared screen.
  void redrawAll() {
    console_.clearConsole();
    redrawLine();
  }

  // Back from a stop, the shell has had the screen: the reply's line
  // starts over on a row of its own.
  void redrawBelow() {
    console_.endLine();
    redrawLine();
  }

  void redrawLine() {
    rowWidth_ = static_cast<size_t>(screen_.rowWidth());
    console_.writeRaw(lineStart_);
    shownAt_ = 0;
    pendingWrap_ = false;
    show(0, text_.size());
    placeCursor(cursor_);
  }

  /// Whether the cell of the reply's character `at` begins a row of the
  /// terminal.
  bool beginsRow(size_t at) const { return (start_ + at) % kConsoleWidth % rowWidth_ == 0; }

  /// Writes `count` characters from `at`, where the terminal's cursor is.
  void show(size_t at, size_t count) {
    if (count == 0)
      return;
    console_.writeRaw(std::string_view(text_).substr(at, count));
    shownAt_ = at + count;
    pendingWrap_ = beginsRow(shownAt_);
  }

  void placeCursor(size_t at) {
    if (shownAt_ == at && (!pendingWrap_ || at == text_.size()))
      return;
    // Behind the last character on a full row the next row may not exist
    // yet: writing that character again leaves the cursor there, waiting.
    if (at == text_.size() && at > 0 && beginsRow(at)) {
      moveToCell(at - 1);
      show(at - 1, 1);
      return;
    }
    moveToCell(at);
  }

  void moveToCell(size_t at) {
    size_t width = kConsoleWidth;
    size_t here = start_ + shownAt_;
    size_t row = pendingWrap_ && here % width == 0 ? here / width - 1 : here / width;
    size_t target = start_ + at;
    screen_.moveCursor(static_cast<int>(target / width) - static_cast<int>(row),
                       static_cast<int>(target % width));
    shownAt_ = at;
    pendingWrap_ = false;
  }

  OutputChannel& console_;
  ConsoleDevice& screen_;
  Keyboard& keyboard_;
  ResizeWatch resizes_;
  std::string text_;
  size_t cursor_ = 0;
  bool inserting_ = false;
  size_t start_ = 0;
  /// What the row showed left of the reply when it began.
  std::string lineStart_;
  size_t rowWidth_ = kConsoleWidth;
  /// Where the terminal's cursor is, as an index into the reply.
  size_t shownAt_ = 0;
  bool pendingWrap_ = false;
};

}  // namespace

std::string editReply(OutputChannel& console, Keyboard& keyboard) {
  return ReplyEditor(console, keyboard).run();
}

}  // namespace zentra
