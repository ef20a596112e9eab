// The reply editor as the dialogue meets it: through askItem on a terminal.

#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/console_reply.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "testing/console_buffer.h"
#include "testing/recording_console.h"
#include "testing/screen_console.h"
#include "testing/scripted_keyboard.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

// Keys at a terminal, as the sequences an xterm sends.
const std::string kLeft = "\x1B[D", kRight = "\x1B[C", kHome = "\x1B[H", kEnd = "\x1B[F",
                  kDel = "\x1B[3~", kIns = "\x1B[2~";

TEST(LineEditorTest, EditingKeysChangeTheReply) {
  struct Case {
    std::vector<std::string> bursts;
    std::string reply;
  } cases[] = {
      {{"abc" + kHome + "X"}, "Xbc"},
      {{"abc" + kHome + kIns + "XY" + kIns + "Z"}, "XYZbc"},
      {{"abc\x7F"}, "ab"},
      {{"abc\x08\x08"}, "a"},
      {{"\x7F" + kDel + "a"}, "a"},
      {{"abc" + kHome + kDel}, "bc"},
      {{"abc" + kDel}, "abc"},
      {{"abc" + kLeft + kLeft + "\x7F"}, "bc"},
      {{"abc" + kLeft + "X"}, "abX"},
      {{"abc" + kHome + kRight + "X"}, "aXc"},
      {{"abc" + kHome + kLeft + kEnd + kRight + "d"}, "abcd"},
      {{"abc\x1BOH\x1B[4~d"}, "abcd"},
      {{"abc", "\x1B", "d"}, "d"},
      {{"\xC3\xA9\xC2\xB0"}, "\x82\xF8"},
      {{"a\xE2\x82\xAC\t\x01"
        "b"},
       "ab"},
      // Glyphs of the control range are characters like any other.
      {{"\xE2\x98\xBA\xE2\x99\xAA\xE2\x97\x99"}, "\x01\r\n"},
      {{"a\x1B[A\x1B[15~b"}, "ab"},
      {{"abc\x1B" + std::string(1, '\0') + "d"}, "abcd"},
      // A Latin-1 letter, and the code page's end-of-file byte typed as
      // its glyph.
      {{"a\xE9"
        "b\xE2\x86\x92"
        "c"},
       "abc"},
  };
  for (const Case& c : cases) {
    RecordingConsole screen;
    OutputChannel console = consoleChannel(screen);
    std::vector<std::string> bursts = c.bursts;
    bursts.back() += "\r";
    ScriptedKeyboard keyboard = ScriptedKeyboard::terminal(bursts);
    EXPECT_EQ(askItem(console, keyboard, "", false), c.reply) << testing::PrintToString(c.bursts);
  }
}

TEST(LineEditorTest, TheEditorRefusesPastTheLimitAndRingsForWhatItCannotShow) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  std::string keys = std::string(256, 'x') + kHome + "y" + kIns + "z" + "\xE2\x82\xAC" + kEnd +
                     "\x7F\xE2\x86\x92\r";
  ScriptedKeyboard keyboard = ScriptedKeyboard::terminal({keys});
  std::string expected(254, 'x');
  expected[0] = 'y';
  EXPECT_EQ(askItem(console, keyboard, "", false), expected);
  EXPECT_EQ(std::count(screen.bytes().begin(), screen.bytes().end(), '\a'), 4);
}

TEST(LineEditorTest, CtrlCBreaksWithTheCursorBehindTheReply) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::terminal({"abc" + kHome + "\x03"});
  try {
    askItem(console, keyboard, "Path = ", false);
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_TRUE(failure.isBreak());
  }
  EXPECT_EQ(screen.bytes(), "Path = abc\r\x1B[7C\r\x1B[10C");
  EXPECT_EQ(keyboard.rawDepth, 0);
}

/// Checks before every key that the screen shows the prompt and the reply
/// so far and nothing else, with the cursor where the next key acts.
template <class Screen>
class CheckedKeyboard : public Keyboard {
 public:
  CheckedKeyboard(ScreenConsoleOn<Screen>& console, int columns, std::string prompt, uint32_t seed)
      : console_(console), columns_(columns), prompt_(std::move(prompt)), random_(seed) {}
  bool isTerminal() const override { return true; }
  bool operatorWatches() const override { return true; }

  Key nextKey() override {
    check();
    // One wrong screen is enough to see; the rest would only repeat it.
    if (testing::Test::HasFatalFailure() || ++keys_ == 3000)
      return {Key::Kind::enter, '\r'};
    return randomKey();
  }

 private:
  void check() {
    // A prompt that fills its row puts the reply on the next one.
    bool ownRow = prompt_.size() == 80;
    std::string line = ownRow ? reply_ : prompt_ + reply_;
    size_t at = ownRow ? cursor_ : prompt_.size() + cursor_;
    std::vector<std::string> rows = consoleRows(line, columns_);
    int top = console_.firstRow();
    if (ownRow) {
      std::vector<std::string> promptRows = consoleRows(prompt_, columns_);
      rows.insert(rows.begin(), promptRows.begin(), promptRows.end());
      top += static_cast<int>(promptRows.size());
    }
    const Screen& screen = console_.screen;
    for (int y = 0; y < screen.rows(); ++y) {
      int k = y - console_.firstRow();
      std::string expected = k >= 0 && k < static_cast<int>(rows.size()) ? rows[k] : "";
      ASSERT_EQ(screen.row(y), expected) << "row " << y << " after key " << keys_;
    }
    Cell cursor = cursorFrom(screen, top);
    ASSERT_TRUE(cursorAt(cursor, at, line.size(), columns_))
        << "cursor on " << cursor.row << "," << cursor.column << " for " << at << " after key "
        << keys_;
  }

  // Mostly characters, so replies grow over several rows and up to the
  // limit, with every editing key among them and now and then Esc.
  Key randomKey() {
    using Kind = Key::Kind;
    static const Kind kEditing[] = {Kind::backspace, Kind::del, Kind::left,  Kind::right,
                                    Kind::home,      Kind::end, Kind::insert};
    unsigned pick = random_() % 200;
    Key key{Kind::character, static_cast<unsigned char>('a' + random_() % 26)};
    if (pick >= 120)
      key = Key{kEditing[random_() % 7], 0};
    if (pick == 0)
      key = Key{Kind::escape, 0x1B};
    apply(key);
    return key;
  }

  // The editor's rules, restated to follow the expected reply.
  void apply(const Key& key) {
    switch (key.kind) {
      case Key::Kind::character:
        if (inserting_ && cursor_ < reply_.size()) {
          if (reply_.size() < 255)
            reply_.insert(cursor_++, 1, static_cast<char>(key.byte));
        } else if (cursor_ < reply_.size()) {
          reply_[cursor_++] = static_cast<char>(key.byte);
        } else if (reply_.size() < 255) {
          reply_ += static_cast<char>(key.byte);
          ++cursor_;
        }
        break;
      case Key::Kind::backspace:
        if (cursor_ > 0)
          reply_.erase(--cursor_, 1);
        break;
      case Key::Kind::del:
        if (cursor_ < reply_.size())
          reply_.erase(cursor_, 1);
        break;
      case Key::Kind::left:
        cursor_ -= cursor_ > 0;
        break;
      case Key::Kind::right:
        cursor_ += cursor_ < reply_.size();
        break;
      case Key::Kind::home:
        cursor_ = 0;
        break;
      case Key::Kind::end:
        cursor_ = reply_.size();
        break;
      case Key::Kind::insert:
        inserting_ = !inserting_;
        break;
      default:
        reply_.clear();
        cursor_ = 0;
    }
  }

  ScreenConsoleOn<Screen>& console_;
  int columns_;
  std::string prompt_;
  std::mt19937 random_;
  std::string reply_;
  size_t cursor_ = 0;
  bool inserting_ = false;
  int keys_ = 0;
};

// Random keys at terminals narrower and wider than 80 columns, some
// splitting a row of 80 evenly and some not, from the bottom row of the
// screen so that every row the reply takes has to scroll into being.
template <class Screen>
void editAtEveryWidth() {
  for (int columns : {20, 30, 40, 59, 60, 79, 80, 81, 100, 132}) {
    for (size_t promptLength : {0, 1, 7, 41, 79, 80}) {
      ScreenConsoleOn<Screen> screen(columns);
      OutputChannel console = consoleChannel(screen);
      std::string prompt(promptLength, 'p');
      CheckedKeyboard<Screen> keyboard(screen, columns, prompt,
                                       static_cast<uint32_t>(columns * 100 + promptLength));
      console.printText(prompt);
      SCOPED_TRACE(std::to_string(columns) + " columns, prompt " + std::to_string(promptLength));
      askItem(console, keyboard, "", false);
    }
  }
}

TEST(LineEditorTest, TheReplyIsRedrawnInPlaceAcrossRowsAtAnyWidth) {
  editAtEveryWidth<TerminalScreen>();
}

// A Windows console, drawn through its calls, moves its cursor on to the
// next row as soon as a row is full; the painter keeps the wait there that
// the editor counts on.
TEST(LineEditorTest, TheReplyIsRedrawnInPlaceOnAConsoleDrawnThroughItsCalls) {
  editAtEveryWidth<PaintedConsole>();
}

}  // namespace
}  // namespace zentra
