#include "console/keys.h"

#include <algorithm>

#include "platform/cp437.h"

namespace zentra {
namespace {

constexpr int kEscape = 0x1B;
constexpr int kCtrlC = 0x03;
constexpr int kCtrlZ = 0x1A;
constexpr int kNoKeyNumber = 1000;

Key key(Key::Kind kind, int byte = 0) {
  return Key{kind, static_cast<unsigned char>(byte)};
}

Key tildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return key(Key::Kind::home);
    case 2:
      return key(Key::Kind::insert);
    case 3:
      return key(Key::Kind::del);
    case 4:
    case 8:
      return key(Key::Kind::end);
    default:
      return key(Key::Kind::other);
  }
}

Key finalKey(int final) {
  switch (final) {
    case 'C':
      return key(Key::Kind::right);
    case 'D':
      return key(Key::Kind::left);
    case 'H':
      return key(Key::Kind::home);
    case 'F':
      return key(Key::Kind::end);
    default:
      return key(Key::Kind::other);
  }
}

// ESC [ parameters final. Only the first parameter matters: a modifier
// after ";" (Ctrl+Right is ESC [ 1 ; 5 C) leaves the key what it is.
Key controlSequence(ByteInput& input) {
  int number = 0;
  bool firstParameter = true;
  for (;;) {
    int byte = input.nextWithin(kSequenceWaitMs);
    if (byte >= 0x40 && byte <= 0x7E)
      return byte == '~' ? tildeKey(number) : finalKey(byte);
    if (byte < 0x20 || byte > 0x3F)
      return key(Key::Kind::other);
    if (byte == ';')
      firstParameter = false;
    else if (byte >= '0' && byte <= '9' && firstParameter)
      // No key has a number near the cap; it keeps a pasted run of digits
      // from overflowing into the number of one that does.
      number = std::min(number * 10 + (byte - '0'), kNoKeyNumber);
  }
}

Key escapeKey(ByteInput& input) {
  int byte = input.nextWithin(kSequenceWaitMs);
  if (byte < 0)
    return key(Key::Kind::escape, kEscape);
  if (byte == '[')
    return controlSequence(input);
  if (byte == 'O') {
    int final = input.nextWithin(kSequenceWaitMs);
    return final < 0 ? key(Key::Kind::other) : finalKey(final);
  }
  // Alt with a key, or Esc pressed twice: no character either way.
  return key(Key::Kind::other);
}

Key utf8Key(ByteInput& input, int lead) {
  int following;
  char32_t code;
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3;
    code = lead & 0x07;
  } else {
    return key(Key::Kind::unmappable);
  }
  for (int i = 0; i < following; ++i) {
    int byte = input.nextWithin(kSequenceWaitMs);
    if (byte < 0)
      return key(Key::Kind::unmappable);
    // A Latin-1 letter typed or pasted is such a lead; what follows it is a
    // key of its own.
    if ((byte & 0xC0) != 0x80) {
      input.giveBack(byte);
      return key(Key::Kind::unmappable);
    }
    code = (code << 6) | (byte & 0x3F);
  }
  std::optional<unsigned char> shown = unicodeToCp437(code);
  return shown ? key(Key::Kind::character, *shown) : key(Key::Kind::unmappable);
}

}  // namespace

Key decodeTerminalKey(ByteInput& input) {
  int byte = input.next();
  if (byte == kResized)
    return key(Key::Kind::resize);
  if (byte == kResumed)
    return key(Key::Kind::resumed);
  if (byte == kInterrupted)
    return key(Key::Kind::interrupt, kCtrlC);
  if (byte < 0)
    return key(Key::Kind::endOfInput);
  if (byte >= 0x80)
    return utf8Key(input, byte);
  switch (byte) {
    case kCtrlC:
      return key(Key::Kind::interrupt, byte);
    case kCtrlZ:
      return key(Key::Kind::suspend);
    case '\r':
    case '\n':
      return key(Key::Kind::enter, byte);
    case 0x7F:
    case 0x08:
      return key(Key::Kind::backspace, byte);
    case kEscape:
      return escapeKey(input);
    case 0x00:
      return key(Key::Kind::other);
    default:
      return key(byte < 0x20 ? Key::Kind::control : Key::Kind::character, byte);
  }
}

Key decodePipedKey(ByteInput& input) {
  for (;;) {
    int byte = input.next();
    if (byte < 0)
      return key(Key::Kind::endOfInput);
    if (byte == '\n' || byte == 0)
      continue;
    return byte == '\r' ? key(Key::Kind::enter, byte) : key(Key::Kind::character, byte);
  }
}

}  // namespace zentra
