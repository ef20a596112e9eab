#pragma once

#include <windows.h>

namespace zentra {

/// Sets the console mode of standard input or output and keeps the mode
/// it had first, so that the console gets it back however the program
/// ends: a normal end, a failure, Ctrl+Break, closing the window, logoff
/// or shutdown. False when the console refuses the mode.
bool changeConsoleMode(DWORD standardHandle, DWORD mode);

/// Puts back the first mode of one standard handle, or of both.
void restoreConsoleMode(DWORD standardHandle);
void restoreConsoleModes();

/// While a key is awaited, Ctrl+C wakes the reader, which finds it with
/// takeInterrupt(), instead of ending the program.
void setAwaitingKey(bool awaiting);

/// True once for each Ctrl+C that came while a key was awaited.
bool takeInterrupt();

}  // namespace zentra
