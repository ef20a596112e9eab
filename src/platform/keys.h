#pragma once

namespace zentra {

/// One key press as the reply editor and readKey see it.
struct Key {
  enum class Kind {
    character,
    enter,
    backspace,
    del,
    left,
    right,
    home,
    end,
    insert,
    escape,
    interrupt,
    /// A character the code page cannot show, such as the euro sign.
    unmappable,
    /// A key that sends a control byte of its own: Tab, Ctrl with a letter.
    control,
    /// A key that produces no character: up, down, a function key, Alt+x.
    other,
    /// Not a key: the terminal changed its size.
    resize,
    endOfInput,
  };
  Kind kind = Kind::other;
  /// The code page 437 byte the key produces; 0 for keys that produce none.
  unsigned char byte = 0;
};

/// The bytes keys arrive as.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  /// The next byte, waiting as long as it takes; -1 at the end of input,
  /// kResized when the terminal changed its size while it waited.
  virtual int next() = 0;
  /// The next byte if one arrives within `milliseconds`, else -1.
  virtual int nextWithin(int milliseconds) = 0;
};

inline constexpr int kResized = -2;

/// How long the bytes of one key's escape sequence may lie apart: longer
/// than any terminal takes, shorter than a person pressing Esc and then
/// another key.
inline constexpr int kSequenceWaitMs = 100;

/// Decodes one key typed at a UTF-8 terminal in raw mode: the editing
/// keys' escape sequences, Esc alone, Ctrl+C, and characters, which become
/// their code page 437 byte.
Key decodeTerminalKey(ByteInput& input);

/// One key of piped input: every byte is a character, except that CR is
/// Enter and LF and NUL are passed over. No editing keys.
Key decodePipedKey(ByteInput& input);

}  // namespace zentra
