/*
 * Carries the standard streams over POSIX descriptors. Output of each kind goes through writeAll,
 * which returns 0 or an errno value; writeStandardOutput turns that into a message, while the
 * screen and standard error drop it. keepStandardStreamsOpen has to run before other files are
 * opened, or one could land on descriptor 0, 1 or 2.
 */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/standard_streams.h"
#include "platform/write_all_posix.h"

namespace zentra {

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<size_t>(put));
    } else if (put == 0) {
      // A write that takes nothing sets no errno, so it is reported as a full disk instead of
      // being retried forever.
      return ENOSPC;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

bool standardOutputIsConsole() {
  return isatty(STDOUT_FILENO) == 1;
}

bool terminalTakesControls() {
  const char* term = std::getenv("TERM");
  // An unset TERM counts as taking controls.
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

bool writeStandardOutput(std::string_view bytes, std::string& error) {
  int refusal = writeAll(STDOUT_FILENO, bytes);
  if (refusal == 0)
    return true;
  error = std::strerror(refusal);
  return false;
}

void ConsoleScreen::show(std::string_view text) {
  writeAll(STDOUT_FILENO, text);
}

int consoleWidth() {
  struct winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0)
    return 0;
  return size.ws_col;
}

void clearConsoleScreen() {
  // Home comes first, since erasing with 2J does not move the cursor.
  writeAll(STDOUT_FILENO, "\x1b[H\x1b[2J");
}

size_t readStandardInput(char* buffer, size_t size) {
  ssize_t got;
  do {
    got = ::read(STDIN_FILENO, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

// Standard input is bytes already.
void takeStandardInputAsBytes() {}

void writeStandardErrorLine(std::string_view line) {
  writeAll(STDERR_FILENO, std::string(line) + "\n");
}

std::string_view errorLineEnd() {
  return "\n";
}

void ignoreBrokenPipes() {
  // With the signal ignored, writing to a closed pipe fails with EPIPE, which writeAll returns.
  signal(SIGPIPE, SIG_IGN);
}

void keepStandardStreamsOpen() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
      // The lowest free number is `fd` itself, as every lower one is open.
      ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
  }
}

}  // namespace zentra
