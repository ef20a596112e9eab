/*
 * Feeds hand-built console input records to decodeConsoleKey and compares the key that comes back,
 * so the checks need no console. One test holds the records that must give a key, the other those
 * that must give none. Both build on keyDown, which altReleased turns into a release of Alt.
 */
#include "platform/console_keys_win32.h"

#include <gtest/gtest.h>

namespace zentra {
namespace {

using Kind = Key::Kind;

// The record starts zeroed, so fields not set here stay 0. The cases pass a virtualKey of 0 for
// characters without a key of their own, and a code of 0 for keys that type nothing.
INPUT_RECORD keyDown(WORD virtualKey, wchar_t code, DWORD state = 0) {
  INPUT_RECORD record = {};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
  record.Event.KeyEvent.uChar.UnicodeChar = code;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

// Windows delivers a character typed as Alt plus keypad digits with the release of Alt, so this
// release counts as a key when code is set and as nothing when it is 0.
INPUT_RECORD altReleased(wchar_t code) {
  INPUT_RECORD record = keyDown(VK_MENU, code);
  record.Event.KeyEvent.bKeyDown = FALSE;
  return record;
}

// Ctrl+Enter carries a line feed and Ctrl+Backspace 0x7F, yet both must give the byte of the plain
// key. AltGr is reported as right Alt plus left Ctrl, so its '@' must stay a character, while left
// Alt with x is Kind::other.
TEST(ConsoleKeysTest, KeyPressesDecodeAsAtATerminal) {
  struct Case {
    const char* name;
    INPUT_RECORD record;
    Kind kind;
    int byte;
  } cases[] = {
      {"a", keyDown('A', L'a'), Kind::character, 'a'},
      {"shifted A", keyDown('A', L'A', SHIFT_PRESSED), Kind::character, 'A'},
      {"e acute", keyDown(0, 0x00E9), Kind::character, 0x82},
      {"light shade", keyDown(0, 0x2591), Kind::character, 0xB0},
      {"smiley picture", keyDown(0, 0x263A), Kind::character, 0x01},
      {"AltGr", keyDown('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), Kind::character, '@'},
      {"euro", keyDown('E', 0x20AC, RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), Kind::unmappable, 0},
      {"beyond the plane", keyDown(0, 0xD83D), Kind::unmappable, 0},
      {"left", keyDown(VK_LEFT, 0), Kind::left, 0},
      {"right", keyDown(VK_RIGHT, 0), Kind::right, 0},
      {"home", keyDown(VK_HOME, 0), Kind::home, 0},
      {"end", keyDown(VK_END, 0), Kind::end, 0},
      {"insert", keyDown(VK_INSERT, 0), Kind::insert, 0},
      {"delete", keyDown(VK_DELETE, 0), Kind::del, 0},
      {"ctrl+right", keyDown(VK_RIGHT, 0, LEFT_CTRL_PRESSED), Kind::right, 0},
      {"enter", keyDown(VK_RETURN, L'\r'), Kind::enter, '\r'},
      {"ctrl+enter", keyDown(VK_RETURN, L'\n', LEFT_CTRL_PRESSED), Kind::enter, '\r'},
      {"ctrl+m", keyDown('M', L'\r', LEFT_CTRL_PRESSED), Kind::enter, '\r'},
      {"backspace", keyDown(VK_BACK, 0x08), Kind::backspace, 0x08},
      {"ctrl+backspace", keyDown(VK_BACK, 0x7F, LEFT_CTRL_PRESSED), Kind::backspace, 0x08},
      {"escape", keyDown(VK_ESCAPE, 0x1B), Kind::escape, 0x1B},
      {"ctrl+c", keyDown('C', 0x03, LEFT_CTRL_PRESSED), Kind::interrupt, 0x03},
      {"tab", keyDown(VK_TAB, L'\t'), Kind::control, '\t'},
      {"ctrl+a", keyDown('A', 0x01, LEFT_CTRL_PRESSED), Kind::control, 0x01},
      {"alt+x", keyDown('X', L'x', LEFT_ALT_PRESSED), Kind::other, 0},
      {"up", keyDown(VK_UP, 0), Kind::other, 0},
      {"f1", keyDown(VK_F1, 0), Kind::other, 0},
      {"alt and 176 on the keypad", altReleased(0x2591), Kind::character, 0xB0},
  };
  for (const Case& c : cases) {
    std::optional<Key> key = decodeConsoleKey(c.record);
    // Ends the test on an empty result, which must not be dereferenced below.
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_EQ(key->kind, c.kind) << c.name;
    EXPECT_EQ(key->byte, c.byte) << c.name;
  }
}

TEST(ConsoleKeysTest, RecordsThatAreNoKeyPress) {
  INPUT_RECORD released = keyDown('A', L'a');
  released.Event.KeyEvent.bKeyDown = FALSE;
  INPUT_RECORD mouse = {};
  mouse.EventType = MOUSE_EVENT;
  INPUT_RECORD resized = {};
  resized.EventType = WINDOW_BUFFER_SIZE_EVENT;
  // 0xDE00 is the second half of a surrogate pair. The first half, 0xD83D in the test above,
  // already gives the unmappable key, so a key here would count one character twice.
  for (const INPUT_RECORD& record :
       {released, altReleased(0), mouse, resized, keyDown(VK_SHIFT, 0), keyDown(VK_CONTROL, 0),
        keyDown(VK_MENU, 0), keyDown(VK_CAPITAL, 0), keyDown(0, 0xDE00)})
    EXPECT_FALSE(decodeConsoleKey(record).has_value()) << record.EventType;
}

}  // namespace
}  // namespace zentra
