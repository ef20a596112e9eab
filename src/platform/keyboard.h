#pragma once

#include <memory>
#include <string_view>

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
  /// when the process was continued after a stop, kInterrupted for a
  /// Ctrl+C that the terminal itself turned into a signal.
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
inline constexpr int kInterrupted = -4;

/// How long after a failure shows, keys typed count for nothing: they were
/// typed ahead, not in answer to it.
inline constexpr int kTypedAheadDropMs = 500;

/// Where replies and keys come from: the operator at a terminal, or the
/// bytes of a pipe or file on standard input. Tests stand in for it with a
/// scripted keyboard.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  /// True when the keys come from a terminal; false when they are the
  /// bytes of a pipe or file.
  virtual bool isTerminal() const = 0;
  /// True when a reply at the terminal is edited and drawn in place by the
  /// program; false for a dumb terminal, which edits the line itself and
  /// hands it over at Enter.
  virtual bool editsInPlace() const { return isTerminal(); }
  /// True when standard input and standard output are both terminals and
  /// the process is the terminal's foreground job: an operator is there to
  /// read a failure before the window goes away. A job in the background
  /// must neither wait nor touch the terminal's modes.
  virtual bool operatorWatches() const = 0;
  /// True when the console window is the program's own and goes away as
  /// soon as it ends: on Windows, started by a double-click, with no shell
  /// sharing the console. False at a shell's terminal and for a pipe.
  virtual bool windowIsItsOwn() const { return false; }
  /// The next key.
  virtual Key nextKey() = 0;
  /// Keys one at a time, without echo, Ctrl+C as a key. Calls nest; the
  /// outermost leave restores the terminal's own mode. Switching never
  /// drops keys typed ahead.
  virtual void enterRawMode() {}
  virtual void leaveRawMode() {}
  /// The terminal's own mode, in which it edits and echoes a line by
  /// itself, also inside raw mode; raw mode, if on, comes back at the
  /// leave.
  virtual void enterLineMode() {}
  virtual void leaveLineMode() {}
  /// A moment for the operator to see a message before keys count: every
  /// key typed until it is over is dropped, but a Ctrl+C ends it at once
  /// and makes it return true, as does finding the job in the background. An operator who presses
  /// Ctrl+C again right after a break wants out, not to be asked for another key.
  virtual bool pauseDroppingKeys() { return false; }
  /// Stops the process as the terminal's Ctrl+Z would, with the terminal's
  /// own mode back while it is stopped and raw mode again once it goes on.
  virtual void suspend() {}
  /// Waits at most `milliseconds` for a key; true when nextKey has one to
  /// give at once, or the keys have run out; false at once when the job
  /// finds itself in the background.
  virtual bool keyWithin(int /*milliseconds*/) { return true; }
  /// While on, a change of the terminal's size ends the wait for a key
  /// with a `resize` key, so that a reply being edited can be drawn anew.
  /// Off, such a change goes unnoticed.
  virtual void watchResizes(bool /*on*/) {}
};

/// Resizes reported for as long as it lives.
class ResizeWatch {
 public:
  explicit ResizeWatch(Keyboard& keyboard) : keyboard_(keyboard) { keyboard_.watchResizes(true); }
  ~ResizeWatch() { keyboard_.watchResizes(false); }
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

 private:
  Keyboard& keyboard_;
};

/// Raw mode for as long as it lives, also when a failure unwinds past it.
class RawModeScope {
 public:
  explicit RawModeScope(Keyboard& keyboard) : keyboard_(keyboard) { keyboard_.enterRawMode(); }
  ~RawModeScope() { keyboard_.leaveRawMode(); }
  RawModeScope(const RawModeScope&) = delete;
  RawModeScope& operator=(const RawModeScope&) = delete;

 private:
  Keyboard& keyboard_;
};

/// The terminal's own line editing for as long as it lives.
class LineModeScope {
 public:
  explicit LineModeScope(Keyboard& keyboard) : keyboard_(keyboard) { keyboard_.enterLineMode(); }
  ~LineModeScope() { keyboard_.leaveLineMode(); }
  LineModeScope(const LineModeScope&) = delete;
  LineModeScope& operator=(const LineModeScope&) = delete;

 private:
  Keyboard& keyboard_;
};

/// The keyboard of a standard input that is a terminal (a console), or
/// null when it is not. `decode` makes keys of a terminal's bytes; a
/// console that hands over keys needs none. The keyboard also sees to it
/// that the terminal gets its own mode back however the process ends:
/// normally, by a failure, or by SIGINT, SIGTERM, SIGHUP or SIGQUIT; and
/// while it is stopped by SIGTSTP.
std::unique_ptr<Keyboard> terminalKeyboard(Key (*decode)(ByteInput& input));

}  // namespace zentra
