#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console_controls.h"

namespace zentra {

/// True when standard output is the console rather than a file, a pipe or
/// the null device.
bool standardOutputIsConsole();

/// False for a terminal that says it takes no cursor controls and no
/// clearing (TERM=dumb: an editor's shell buffer, some serial consoles).
bool terminalTakesControls();

/// Writes all of `bytes` to standard output as they are, or where it is a
/// console that shows bytes in a code page of its own, as the UTF-8 text
/// they are. False when the system refuses (a full disk, a closed pipe),
/// with its reason in `error`.
bool writeStandardOutput(std::string_view bytes, std::string& error);

/// Standard output where it is the console: shows UTF-8 text with the
/// terminal controls that the reply editor and the viewer send (cursor
/// moves, erasing, colours), whatever code page the console is set to. A
/// terminal takes the text as it is. A Windows console, which may not
/// understand controls at all or only say it does, is drawn on through its
/// own calls by a painter, which keeps between one text and the next what
/// a terminal keeps; so one screen is kept for as long as the console is
/// drawn on.
class ConsoleScreen {
 public:
  void show(std::string_view text);

 private:
  /// Unused where the console is a terminal.
  [[maybe_unused]] ConsolePainter painter_;
};

/// The console's width in columns; 0 when the system does not say.
int consoleWidth();

/// Clears the console with the cursor at the top left.
void clearConsoleScreen();

/// Reads up to `size` bytes of standard input; 0 at its end, and when the
/// system refuses to read it, which ends the input as surely.
size_t readStandardInput(char* buffer, size_t size);

/// Has the C runtime's standard input pass its bytes as they are, with no
/// CR LF made LF and no stop at a 0x1A byte.
void takeStandardInputAsBytes();

/// Writes `line`, UTF-8 text, and the system's line end to standard error,
/// in what its reader takes: a terminal, a log or a pipe on POSIX, and a
/// Windows console, get the text as it is (the console through its wide
/// calls); a Windows log or pipe, whose readers take the console's code
/// page, gets it in code page 437 (cp437TextFromUtf8). Best effort:
/// nothing more can be done when standard error fails.
void writeStandardErrorLine(std::string_view line);

/// What ends a line on standard error: LF on POSIX, CR LF on Windows.
std::string_view errorLineEnd();

/// Keeps a run alive when the reader of standard output goes away: the
/// graph file still has to be written.
void ignoreBrokenPipes();

/// Opens the null device in place of a standard stream the program was
/// started without, and has the C runtime's own streams carry bytes as they
/// are (no CR put before an LF) where it would not. Otherwise the first file opened takes that
/// number, and the console's bytes would land in it: a graph file opened as descriptor 1 would get
/// the console's buffered echo of the logon list.
void keepStandardStreamsOpen();

}  // namespace zentra
