// The reply editor as the dialogue meets it: through askItem on a terminal.

#include "textio/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/keyboard.h"
#include "testing/recording_console.h"
#include "testing/scripted_keyboard.h"
#include "textio/console_reply.h"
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
  std::string keys = std::string(256, 'x') + kHome + "y" + kIns + "z" + "\xE2\x82\xAC\r";
  ScriptedKeyboard keyboard = ScriptedKeyboard::terminal({keys});
  std::string expected(255, 'x');
  expected[0] = 'y';
  EXPECT_EQ(askItem(console, keyboard, "", false), expected);
  EXPECT_EQ(std::count(screen.bytes().begin(), screen.bytes().end(), '\a'), 3);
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

/// Just enough of a terminal to see what the editor leaves on the screen:
/// 80 columns, the wrap that waits at the right margin, CR, LF and the
/// cursor and erase sequences the editor sends. The last row written is
/// the bottom of the screen: the cursor cannot be moved below it.
class Screen {
 public:
  void play(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
      char c = bytes[i];
      if (c == '\x1B') {
        size_t final = bytes.find_first_of("ABCJ", i);
        int n = std::max(1, std::atoi(std::string(bytes.substr(i + 2, final - i - 2)).c_str()));
        char which = bytes[final];
        if (which == 'A')
          row_ = std::max(0, row_ - n);
        else if (which == 'B')
          row_ = std::min(row_ + n, std::max(0, static_cast<int>(rows_.size()) - 1));
        else if (which == 'C')
          column_ = std::min(79, column_ + n);
        else
          eraseToEnd();
        pending_ = false;
        i = final;
      } else if (c == '\r') {
        column_ = 0;
        pending_ = false;
      } else if (c == '\n') {
        ++row_;
        pending_ = false;
      } else if (c != '\a') {
        if (pending_) {
          ++row_;
          column_ = 0;
          pending_ = false;
        }
        cell(row_, column_) = c;
        if (column_ == 79)
          pending_ = true;
        else
          ++column_;
      }
    }
  }
  /// The rows from the first, trailing blanks dropped, joined by "|".
  std::string text() const {
    std::string all;
    for (const std::string& row : rows_)
      all += row.substr(0, row.find_last_not_of(' ') + 1) + "|";
    return withoutEmptyRows(all);
  }
  static std::string withoutEmptyRows(std::string rows) {
    return rows.substr(0, rows.find_last_not_of('|') + 1);
  }
  /// Where the next character will go, as an offset from the top left.
  int cursor() const { return pending_ ? (row_ + 1) * 80 : row_ * 80 + column_; }

 private:
  char& cell(int row, int column) {
    while (static_cast<int>(rows_.size()) <= row)
      rows_.push_back(std::string(80, ' '));
    return rows_[row][column];
  }
  void eraseToEnd() {
    for (int c = column_; c < 80; ++c)
      cell(row_, c) = ' ';
    for (size_t r = row_ + 1; r < rows_.size(); ++r)
      rows_[r] = std::string(80, ' ');
  }

  std::vector<std::string> rows_;
  int row_ = 0;
  int column_ = 0;
  bool pending_ = false;
};

/// Replays the console after every key and checks it shows the prompt and
/// the reply so far, with the cursor where the next character goes.
class CheckingScreen : public RecordingConsole {
 public:
  void write(std::string_view bytes) override { screen.play(bytes); }
  Screen screen;
};

class CheckedKeyboard : public Keyboard {
 public:
  CheckedKeyboard(CheckingScreen& screen, std::string prompt, uint32_t seed)
      : screen_(screen), prompt_(std::move(prompt)), random_(seed) {}
  bool isTerminal() const override { return true; }
  bool operatorWatches() const override { return true; }

  Key nextKey() override {
    std::string expected = prompt_ + reply_;
    std::string rows;
    for (size_t at = 0; at < expected.size() || at == 0; at += 80) {
      std::string row = expected.substr(at, 80);
      rows += row.substr(0, row.find_last_not_of(' ') + 1) + "|";
    }
    EXPECT_EQ(screen_.screen.text(), Screen::withoutEmptyRows(rows)) << "after key " << keys_;
    EXPECT_EQ(screen_.screen.cursor(), static_cast<int>(prompt_.size() + cursor_))
        << "after key " << keys_;
    if (++keys_ == 3000)
      return {Key::Kind::enter, '\r'};
    return randomKey();
  }

 private:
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

  CheckingScreen& screen_;
  std::string prompt_;
  std::mt19937 random_;
  std::string reply_;
  size_t cursor_ = 0;
  bool inserting_ = false;
  int keys_ = 0;
};

TEST(LineEditorTest, TheReplyIsRedrawnInPlaceAcrossRows) {
  for (size_t promptLength : {0, 1, 7, 41, 79, 80}) {
    CheckingScreen screen;
    OutputChannel console = consoleChannel(screen);
    std::string prompt(promptLength, 'p');
    CheckedKeyboard keyboard(screen, prompt, static_cast<uint32_t>(promptLength));
    console.printText(prompt);
    askItem(console, keyboard, "", false);
  }
}

}  // namespace
}  // namespace zentra
