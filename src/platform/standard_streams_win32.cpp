/*
 * Carries the standard streams over Win32 handles, treating a console apart from a file or pipe.
 * Bytes for a file or pipe go out unchanged through writeAll, while console text is converted to
 * UTF-16 by showOnConsole. That text is then written whole when the console interprets terminal
 * controls itself, or split into steps that takeStep performs with console calls. The choice rests
 * on the console's current mode, which standardOutputIsConsole asks to change, so that call
 * belongs before the first controls are shown.
 */
#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>

#include "platform/console_controls_win32.h"
#include "platform/console_modes_win32.h"
#include "platform/standard_streams.h"
#include "platform/system_message_win32.h"

namespace zentra {
namespace {

bool writeAll(HANDLE handle, std::string_view bytes, DWORD& error) {
  while (!bytes.empty()) {
    // WriteFile counts in a DWORD, so a longer view goes out in several rounds.
    DWORD wanted = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    DWORD put = 0;
    if (!WriteFile(handle, bytes.data(), wanted, &put, nullptr)) {
      error = GetLastError();
      return false;
    }
    if (put == 0) {
      // A successful write of nothing leaves no error code to fetch, so a full disk is given as
      // the reason; going on could loop forever.
      error = ERROR_DISK_FULL;
      return false;
    }
    bytes.remove_prefix(put);
  }
  return true;
}

void writeConsole(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    // Stops on failure or when nothing was taken, and drops the rest, as there is no result to
    // report it in.
    if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0)
      return;
    text.remove_prefix(written);
  }
}

// What a console without terminal controls makes of one step: the cursor
// is moved and the screen erased through the console's own calls.
void takeStep(HANDLE console, const ConsoleStep& step) {
  using Kind = ConsoleStep::Kind;
  if (step.kind == Kind::text) {
    writeConsole(console, step.text);
    return;
  }
  if (step.kind == Kind::eraseAll) {
    clearConsoleScreen();
    return;
  }
  CONSOLE_SCREEN_BUFFER_INFO info;
  // Text and a full erase are dealt with above because they need no cursor position. The remaining
  // kinds do, so they are dropped when the console cannot give one.
  if (step.kind == Kind::other || !GetConsoleScreenBufferInfo(console, &info))
    return;
  COORD at = info.dwCursorPosition;
  // Keeps a move inside the screen buffer. In a buffer 80 columns wide, a step of 10 to the right
  // from column 75 gives 85, which is held at 79.
  auto within = [](int value, int size) {
    return static_cast<SHORT>(std::clamp(value, 0, size - 1));
  };
  switch (step.kind) {
    case Kind::cursorUp:
      at.Y = within(at.Y - step.count, info.dwSize.Y);
      break;
    case Kind::cursorDown:
      at.Y = within(at.Y + step.count, info.dwSize.Y);
      break;
    case Kind::cursorRight:
      at.X = within(at.X + step.count, info.dwSize.X);
      break;
    case Kind::cursorLeft:
      at.X = within(at.X - step.count, info.dwSize.X);
      break;
    case Kind::home:
      at = {0, 0};
      break;
    case Kind::eraseBelow: {
      // Counts the cells from the cursor to the end of the buffer. With 80 columns, 25 rows and
      // the cursor at column 10 of row 20, that is 80 * 5 - 10 = 390. The fill runs on from row to
      // row and leaves the cursor where it was, hence the return without setting a position.
      DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y - at.Y) -
                    static_cast<DWORD>(at.X);
      DWORD done;
      FillConsoleOutputCharacterW(console, L' ', cells, at, &done);
      FillConsoleOutputAttribute(console, info.wAttributes, cells, at, &done);
      return;
    }
    default:
      return;
  }
  SetConsoleCursorPosition(console, at);
}

}  // namespace

std::string systemMessage(DWORD error) {
  char text[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text, nullptr);
  // Trims from the end until another character is met. A code the system has no text for gives
  // length 0, so 12345 without a text would read "system error 12345".
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' ||
                        text[length - 1] == ' ' || text[length - 1] == '.'))
    --length;
  return length > 0 ? std::string(text, length) : "system error " + std::to_string(error);
}

// The console takes controls, through its own calls where it must.
bool terminalTakesControls() {
  return true;
}

bool standardOutputIsConsole() {
  DWORD mode;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
    return false;
  // Adds to the flags already set, so the console's other output settings stay as they are.
  changeConsoleMode(STD_OUTPUT_HANDLE, mode | ENABLE_PROCESSED_OUTPUT |
                                           ENABLE_VIRTUAL_TERMINAL_PROCESSING |
                                           DISABLE_NEWLINE_AUTO_RETURN);
  return true;
}

// The viewer's page is UTF-8 text: a console, which shows bytes in its own
// code page, is given it as UTF-16.
bool writeStandardOutput(std::string_view bytes, std::string& error) {
  DWORD mode;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    showOnConsole(bytes);
    return true;
  }
  DWORD code = 0;
  if (writeAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes, code))
    return true;
  error = systemMessage(code);
  return false;
}

void showOnConsole(std::string_view text) {
  if (text.empty())
    return;
  int size = static_cast<int>(text.size());
  // One UTF-16 unit per UTF-8 byte is always enough: a three-byte character needs one unit and a
  // four-byte character two. The resize then cuts the string to the units really produced.
  std::wstring wide(static_cast<size_t>(size), L'\0');
  wide.resize(
      static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size)));
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  // Stays 0 if the query fails, which leads to the step-by-step path below.
  DWORD mode = 0;
  GetConsoleMode(console, &mode);
  if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) {
    writeConsole(console, wide);
    return;
  }
  for (const ConsoleStep& step : consoleSteps(wide))
    takeStep(console, step);
}

// The screen buffer's width, at which the console wraps, not the window's.
int consoleWidth() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
    return 0;
  return info.dwSize.X;
}

void clearConsoleScreen() {
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info))
    return;
  // Covers the whole screen buffer, including rows scrolled out of the window: 80 columns by 300
  // rows make 24000 cells. The attributes are filled as well, so old colours do not remain behind
  // the blanks.
  DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  COORD home = {0, 0};
  DWORD done;
  FillConsoleOutputCharacterW(console, L' ', cells, home, &done);
  FillConsoleOutputAttribute(console, info.wAttributes, cells, home, &done);
  SetConsoleCursorPosition(console, home);
}

size_t readStandardInput(char* buffer, size_t size) {
  // One read may return less than was asked for; a request above the DWORD range is cut to its
  // maximum.
  DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, wanted, &got, nullptr))
    return 0;
  return got;
}

void takeStandardInputAsBytes() {
  _setmode(0, _O_BINARY);
}

void writeStandardError(std::string_view bytes) {
  // Required by writeAll but not looked at, since a failure here has nowhere to be reported.
  DWORD ignored;
  writeAll(GetStdHandle(STD_ERROR_HANDLE), bytes, ignored);
}

// Nothing to ignore: a closed pipe is an error of the write, not a signal.
void ignoreBrokenPipes() {}

// The C runtime's own streams carry bytes as they are, so that nothing
// written through them gets a CR before its LF.
void keepStandardStreamsOpen() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (_get_osfhandle(fd) == -1) {
      int opened = _open("NUL", fd == 0 ? _O_RDONLY : _O_WRONLY);
      // If the null device opened under another number, it is copied onto the wanted one and the
      // spare descriptor closed.
      if (opened >= 0 && opened != fd) {
        _dup2(opened, fd);
        _close(opened);
      }
    }
    _setmode(fd, _O_BINARY);
  }
}

}  // namespace zentra
