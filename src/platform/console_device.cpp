#include "platform/console_device.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/cp437.h"

namespace zentra {
namespace {

constexpr size_t kFlushThreshold = 1 << 16;

// Console output never fails the run: a closed or full log must not stop
// the graph from being written.
void writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<size_t>(put));
    } else if (put < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

}  // namespace

StandardOutput::StandardOutput() : isTerminal_(isatty(STDOUT_FILENO) == 1) {}

StandardOutput::~StandardOutput() {
  flush();
}

void StandardOutput::write(std::string_view bytes) {
  if (!isTerminal_) {
    pending_.append(bytes);
    if (pending_.size() >= kFlushThreshold)
      flush();
    return;
  }
  appendTerminalText(pending_, bytes);
  flush();
}

void StandardOutput::clearScreen() {
  if (!isTerminal_)
    return;
  pending_ += "\x1b[H\x1b[2J";
  flush();
}

void StandardOutput::flush() {
  writeAll(pending_);
  pending_.clear();
}

void ignoreBrokenPipes() {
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
