#include <windows.h>
// After windows.h, which they need.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/console_controls.h"
#include "platform/console_modes_win32.h"
#include "platform/cp437.h"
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

std::wstring wideText(std::string_view text) {
  int size = static_cast<int>(text.size());
  std::wstring wide(static_cast<size_t>(size), L'\0');
  if (size > 0)
    wide.resize(
        static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), size)));
  return wide;
}

COORD cell(int x, int y) {
  return {static_cast<SHORT>(x), static_cast<SHORT>(y)};
}

// The console's own calls, which every Windows console takes, wine's too;
// the painter decides what to call.
class WindowsConsole final : public ConsoleCalls {
 public:
  explicit WindowsConsole(HANDLE console) : console_(console) {}

  bool state(State& state) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(console_, &info))
      return false;
    state = {info.dwSize.X, info.dwSize.Y, info.dwCursorPosition.X, info.dwCursorPosition.Y,
             info.wAttributes};
    return true;
  }
  void draw(int x, int y, std::wstring_view text, ConsoleColours colours) override {
    DWORD done;
    auto length = static_cast<DWORD>(text.size());
    WriteConsoleOutputCharacterW(console_, text.data(), length, cell(x, y), &done);
    FillConsoleOutputAttribute(console_, colours, length, cell(x, y), &done);
  }
  void blank(int x, int y, size_t cells, ConsoleColours colours) override {
    DWORD done;
    auto length = static_cast<DWORD>(cells);
    FillConsoleOutputCharacterW(console_, L' ', length, cell(x, y), &done);
    FillConsoleOutputAttribute(console_, colours, length, cell(x, y), &done);
  }
  void placeCursor(int x, int y) override { SetConsoleCursorPosition(console_, cell(x, y)); }
  void newLine() override { writeConsole(console_, L"\r\n"); }
  void setColours(ConsoleColours colours) override { SetConsoleTextAttribute(console_, colours); }
  void ringBell() override { writeConsole(console_, L"\a"); }
  void clear() override { clearConsoleScreen(); }

 private:
  HANDLE console_;
};

}  // namespace

// In UTF-8, as every line of the program is, whatever language the
// system speaks.
std::string systemMessage(DWORD error) {
  wchar_t text[256];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text / sizeof text[0], nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
                        text[length - 1] == L' ' || text[length - 1] == L'.'))
    --length;
  if (length == 0)
    return "system error " + std::to_string(error);
  int size =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

// The console takes controls: the painter draws them through its calls.
bool terminalTakesControls() {
  return true;
}

// Processed, for the line ends and the bell that the painter writes; and
// with terminal controls off, since the painter sends none and a console
// that says it takes them may not.
bool standardOutputIsConsole() {
  DWORD mode;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode))
    return false;
  changeConsoleMode(
      STD_OUTPUT_HANDLE,
      (mode | ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT) &
          ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN));
  return true;
}

// The viewer's page is UTF-8 text: a console, which shows bytes in its own
// code page, is given it as UTF-16.
bool writeStandardOutput(std::string_view bytes, std::string& error) {
  DWORD mode;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) {
    ConsoleScreen().show(bytes);
    return true;
  }
  DWORD code = 0;
  if (writeAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes, code))
    return true;
  error = systemMessage(code);
  return false;
}

void ConsoleScreen::show(std::string_view text) {
  WindowsConsole console(GetStdHandle(STD_OUTPUT_HANDLE));
  painter_.show(wideText(text), console);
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

void writeStandardErrorLine(std::string_view line) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode;
  if (GetConsoleMode(error, &mode)) {
    writeConsole(error, wideText(std::string(line) + std::string(errorLineEnd())));
    return;
  }
  DWORD ignored;
  writeAll(error, cp437TextFromUtf8(line) + std::string(errorLineEnd()), ignored);
}

std::string_view errorLineEnd() {
  return "\r\n";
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
