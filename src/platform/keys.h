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
    /// Ctrl+Z: stop, as a shell's job control would, until continued.
    suspend,
    /// Not a key: the process was continued after a stop, and the screen
    /// may show anything.
    resumed,
    endOfInput,
  };
  Kind kind = Kind::other;
  /// The code page 437 byte the key produces; 0 for keys that produce none.
  unsigned char byte = 0;
};

/// The bytes keys arrive as, with room to give one back: a byte that ends
/// a sequence by not belonging to it is the next key's.
class ByteInput {
 public:
  virtual ~ByteInput() = default;
  /// The next byte, waiting as long as it takes; -1 at the end of input,
  /// kResized when the terminal changed its size while it waited, kResumed
  /// when the process was continued after a stop.
  int next() { return hasBack() ? takeBack() : read(); }
  /// The next byte if one arrives within `milliseconds`, else -1.
  int nextWithin(int milliseconds) { return hasBack() ? takeBack() : readWithin(milliseconds); }
  /// Makes `byte` the next one read.
  void giveBack(int byte) { back_ = byte; }

 protected:
  virtual int read() = 0;
  virtual int readWithin(int milliseconds) = 0;

 private:
  bool hasBack() const { return back_ >= 0; }
  int takeBack() {
    int byte = back_;
    back_ = -1;
    return byte;
  }
  int back_ = -1;
};

inline constexpr int kResized = -2;
inline constexpr int kResumed = -3;

/// How long the bytes of one key's escape sequence may lie apart: longer
/// than any terminal takes, shorter than a person pressing Esc and then
/// another key.
inline constexpr int kSequenceWaitMs = 100;

/// Decodes one key typed at a UTF-8 terminal in raw mode: the editing
/// keys' escape sequences, Esc alone, Ctrl+C, Ctrl+Z, and characters, which
/// become their code page 437 byte.
Key decodeTerminalKey(ByteInput& input);

/// One key of piped input: every byte is a character, except that CR is
/// Enter and LF and NUL are passed over. No editing keys.
Key decodePipedKey(ByteInput& input);

}  // namespace zentra
