#include "platform/console_keys_win32.h"

#include "platform/cp437.h"

namespace zentra {
namespace {

constexpr wchar_t kCtrlC = 0x03;
constexpr wchar_t kDelete = 0x7F;

Key key(Key::Kind kind, int byte = 0) {
  return Key{kind, static_cast<unsigned char>(byte)};
}

std::optional<Key> editingKey(WORD virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
      return key(Key::Kind::left);
    case VK_RIGHT:
      return key(Key::Kind::right);
    case VK_HOME:
      return key(Key::Kind::home);
    case VK_END:
      return key(Key::Kind::end);
    case VK_INSERT:
      return key(Key::Kind::insert);
    case VK_DELETE:
      return key(Key::Kind::del);
    case VK_RETURN:
      return key(Key::Kind::enter, '\r');
    case VK_BACK:
      return key(Key::Kind::backspace, 0x08);
    case VK_ESCAPE:
      return key(Key::Kind::escape, 0x1B);
    default:
      return std::nullopt;
  }
}

bool isModifierAlone(WORD virtualKey) {
  switch (virtualKey) {
    case 0:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

// Ctrl with a letter types the same control bytes as at a terminal, and
// they mean the same keys there.
Key controlKey(wchar_t code) {
  switch (code) {
    case '\r':
    case '\n':
      return key(Key::Kind::enter, code);
    case 0x08:
    case kDelete:
      return key(Key::Kind::backspace, code);
    case 0x1B:
      return key(Key::Kind::escape, code);
    default:
      return key(Key::Kind::control, code);
  }
}

Key typed(wchar_t code) {
  std::optional<unsigned char> shown = unicodeToCp437(code);
  return shown ? key(Key::Kind::character, *shown) : key(Key::Kind::unmappable);
}

}  // namespace

std::optional<Key> decodeConsoleKey(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT)
    return std::nullopt;
  const KEY_EVENT_RECORD& event = record.Event.KeyEvent;
  wchar_t code = event.uChar.UnicodeChar;
  // A character typed as Alt and its number on the keypad comes with the
  // release of Alt.
  if (!event.bKeyDown)
    return event.wVirtualKeyCode == VK_MENU && code != 0 ? std::optional<Key>(typed(code))
                                                         : std::nullopt;
  if (code == kCtrlC)
    return key(Key::Kind::interrupt, kCtrlC);
  if (std::optional<Key> editing = editingKey(event.wVirtualKeyCode))
    return editing;
  if (code == 0)
    return isModifierAlone(event.wVirtualKeyCode) ? std::nullopt
                                                  : std::optional<Key>(key(Key::Kind::other));
  // AltGr is reported as right Alt with left Ctrl and types characters;
  // Alt alone with a key types none, as Alt+x sends ESC x at a terminal.
  DWORD state = event.dwControlKeyState;
  bool alt = state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED);
  bool ctrl = state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED);
  if (alt && !ctrl)
    return key(Key::Kind::other);
  if (code >= 0xD800 && code <= 0xDBFF)
    return key(Key::Kind::unmappable);
  if (code >= 0xDC00 && code <= 0xDFFF)
    return std::nullopt;
  if (code < 0x20 || code == kDelete)
    return controlKey(code);
  return typed(code);
}

}  // namespace zentra
