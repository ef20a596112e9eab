#include "view/view_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zentra::view {

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

FileBytes readToEnd(int fd) {
  FileBytes result;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      result.error = std::strerror(errno);
      break;
    }
    if (got == 0) {
      break;
    }
    result.bytes.append(buffer, static_cast<size_t>(got));
  }
  return result;
}

}  // namespace

FileBytes readWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return {.bytes = {}, .error = std::strerror(errno)};
  }
  FileBytes result = readToEnd(fd);
  ::close(fd);
  return result;
}

FileBytes readStandardInput() {
  return readToEnd(STDIN_FILENO);
}

bool standardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

bool writeStandardOutput(std::string_view bytes, std::string& error) {
  errno = 0;
  if (writeAll(STDOUT_FILENO, bytes)) {
    return true;
  }
  error = errno == 0 ? "short write" : std::strerror(errno);
  return false;
}

void writeStandardError(std::string_view bytes) {
  writeAll(STDERR_FILENO, bytes);
}

}  // namespace zentra::view
