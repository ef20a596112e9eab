#include "platform/console_modes_win32.h"

#include <cstdlib>

namespace zentra {
namespace {

// The console handler runs on a thread of its own while the main thread
// may be anywhere, so what it reads is set before it is installed or is a
// single aligned word.
struct SavedMode {
  DWORD handle;
  volatile LONG saved;
  DWORD mode;
};
SavedMode gModes[] = {{STD_INPUT_HANDLE, 0, 0}, {STD_OUTPUT_HANDLE, 0, 0}};
volatile LONG gAwaitingKey = 0;
volatile LONG gInterrupted = 0;
volatile LONG gHandlerInstalled = 0;

SavedMode* slotFor(DWORD standardHandle) {
  return standardHandle == STD_INPUT_HANDLE ? &gModes[0] : &gModes[1];
}

// Wakes the reader with a key let go, which stands for no key: a record
// that said Ctrl+C itself would be taken for another Ctrl+C by a console
// that handles it, and come straight back here.
void wakeReader() {
  INPUT_RECORD record = {};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  DWORD written;
  WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), &record, 1, &written);
}

// Ctrl+C with no key awaited, Ctrl+Break, closing the window: the modes
// are put back, then the system ends the program as it would have.
BOOL WINAPI onConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT && gAwaitingKey) {
    InterlockedExchange(&gInterrupted, 1);
    wakeReader();
    return TRUE;
  }
  restoreConsoleModes();
  return FALSE;
}

}  // namespace

bool changeConsoleMode(DWORD standardHandle, DWORD mode) {
  HANDLE handle = GetStdHandle(standardHandle);
  SavedMode* slot = slotFor(standardHandle);
  if (!slot->saved) {
    DWORD first;
    if (!GetConsoleMode(handle, &first))
      return false;
    slot->mode = first;
    slot->saved = 1;
  }
  if (!gHandlerInstalled) {
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    // A normal end, and a failure, which the entry point reports and ends
    // normally: after main's own objects, the console device among them,
    // have had their last say.
    std::atexit(restoreConsoleModes);
    gHandlerInstalled = 1;
  }
  return SetConsoleMode(handle, mode) != 0;
}

void restoreConsoleMode(DWORD standardHandle) {
  SavedMode* slot = slotFor(standardHandle);
  if (slot->saved)
    SetConsoleMode(GetStdHandle(standardHandle), slot->mode);
}

void restoreConsoleModes() {
  for (const SavedMode& slot : gModes)
    restoreConsoleMode(slot.handle);
}

void setAwaitingKey(bool awaiting) {
  gAwaitingKey = awaiting ? 1 : 0;
}

bool takeInterrupt() {
  return InterlockedExchange(&gInterrupted, 0) != 0;
}

}  // namespace zentra
