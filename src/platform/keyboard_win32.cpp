#include <windows.h>

#include "platform/console_keys_win32.h"
#include "platform/console_modes_win32.h"
#include "platform/keyboard.h"

namespace zentra {
namespace {

bool isConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

class ConsoleKeyboard : public Keyboard {
 public:
  ConsoleKeyboard()
      : input_(GetStdHandle(STD_INPUT_HANDLE)),
        outputIsConsole_(isConsole(GetStdHandle(STD_OUTPUT_HANDLE))) {
    GetConsoleMode(input_, &cookedMode_);
  }
  ~ConsoleKeyboard() override {
    if (depth_ > 0) {
      depth_ = 1;
      leaveRawMode();
    }
  }

  bool isTerminal() const override { return true; }
  bool operatorWatches() const override { return outputIsConsole_; }
  // A shell shares its console with what it starts; a double-click gives
  // the program a console that no other process is attached to.
  bool windowIsItsOwn() const override {
    DWORD processes[2];
    return outputIsConsole_ && GetConsoleProcessList(processes, 2) == 1;
  }

  Key nextKey() override {
    if (repeats_ > 0) {
      --repeats_;
      return repeated_;
    }
    if (interruptSeen_) {
      interruptSeen_ = false;
      return Key{Key::Kind::interrupt, 0x03};
    }
    for (;;) {
      INPUT_RECORD record;
      DWORD got = 0;
      setAwaitingKey(true);
      BOOL read = ReadConsoleInputW(input_, &record, 1, &got);
      setAwaitingKey(depth_ > 0);
      if (takeInterrupt())
        return Key{Key::Kind::interrupt, 0x03};
      if (!read || got == 0)
        return Key{Key::Kind::endOfInput, 0};
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT && watchingResizes_)
        return Key{Key::Kind::resize, 0};
      if (std::optional<Key> key = decodeConsoleKey(record)) {
        WORD count = record.Event.KeyEvent.wRepeatCount;
        repeats_ = count > 1 ? count - 1 : 0;
        repeated_ = *key;
        return *key;
      }
    }
  }

  // Key records arrive whatever the mode; raw mode keeps the console from
  // echoing and editing lines itself and from sending mouse events, and
  // has it report size changes. Ctrl+C stays with the console handler,
  // which hands it on to the reader.
  void enterRawMode() override {
    if (depth_++ > 0)
      return;
    // Keys are read one at a time from here on, so a Ctrl+C between two
    // of them is kept for the next, as at a terminal.
    setAwaitingKey(true);
    DWORD raw = cookedMode_ & ~(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT);
    changeConsoleMode(STD_INPUT_HANDLE, raw | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
  }

  void leaveRawMode() override {
    if (depth_ == 0 || --depth_ > 0)
      return;
    setAwaitingKey(false);
    restoreConsoleMode(STD_INPUT_HANDLE);
  }

  // The keys are read rather than slept through, so that a Ctrl+C counts
  // the moment it comes; the rest are dropped.
  bool pauseDroppingKeys() override {
    ULONGLONG end = GetTickCount64() + kTypedAheadDropMs;
    bool broke = false;
    for (ULONGLONG now = GetTickCount64(); now < end && !broke; now = GetTickCount64()) {
      if (WaitForSingleObject(input_, static_cast<DWORD>(end - now)) != WAIT_OBJECT_0)
        continue;
      INPUT_RECORD record;
      DWORD got = 0;
      if (!ReadConsoleInputW(input_, &record, 1, &got) || got == 0)
        break;
      std::optional<Key> key = decodeConsoleKey(record);
      broke = takeInterrupt() || (key && key->kind == Key::Kind::interrupt);
    }
    FlushConsoleInputBuffer(input_);
    repeats_ = 0;
    return broke;
  }

  // Records that are no key press are passed over here, so that a key let
  // go or a change of focus does not end the wait.
  bool keyWithin(int milliseconds) override {
    ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
      if (WaitForSingleObject(input_, static_cast<DWORD>(end - now)) != WAIT_OBJECT_0)
        continue;
      INPUT_RECORD record;
      DWORD got = 0;
      if (!PeekConsoleInputW(input_, &record, 1, &got) || got == 0 || decodeConsoleKey(record))
        return true;
      ReadConsoleInputW(input_, &record, 1, &got);
      if (takeInterrupt()) {
        interruptSeen_ = true;
        return true;
      }
    }
    return false;
  }

  void watchResizes(bool on) override { watchingResizes_ = on; }

 private:
  HANDLE input_;
  bool outputIsConsole_;
  DWORD cookedMode_ = 0;
  int depth_ = 0;
  bool watchingResizes_ = false;
  WORD repeats_ = 0;
  Key repeated_;
  bool interruptSeen_ = false;
};

}  // namespace

// The console hands over keys, not bytes.
std::unique_ptr<Keyboard> terminalKeyboard(Key (* /*decode*/)(ByteInput& input)) {
  if (isConsole(GetStdHandle(STD_INPUT_HANDLE)))
    return std::make_unique<ConsoleKeyboard>();
  return nullptr;
}

}  // namespace zentra
