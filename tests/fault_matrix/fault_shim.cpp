// Preloaded into the program by the fault matrix to bring about faults that
// a test cannot arrange with files alone. Each is switched on by a variable:
//
//   ZENTRA_FAULT_NOFILE_AT=NAME  just before NAME is opened, lower the
//                                open-file limit to the handles in use, so
//                                that the kernel refuses that open and every
//                                later one (a limit set before the program
//                                starts would stop the loader instead); the
//                                limit goes back up as the program exits, so
//                                that a leak checker can still look around
//   ZENTRA_FAULT_CLOSE_AT=NAME   closing the file opened as NAME closes it
//   ZENTRA_FAULT_CLOSE_ERRNO=E   and then reports the error E, as a network
//                                or full file system does when it finds out
//                                only then that written data was lost
//   ZENTRA_FAULT_OPEN_LOG_FD=N   write "descriptor path" to the inherited
//                                descriptor N for every file opened
//
// NAME is compared with the path exactly as the program passes it.

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace {

int gCloseFd = -1;
rlim_t gSavedLimit = 0;

bool named(const char* variable, const char* path) {
  const char* wanted = getenv(variable);
  return wanted != nullptr && path != nullptr && strcmp(wanted, path) == 0;
}

/// The lowest descriptor number not in use: a limit there leaves none.
rlim_t lowestFreeDescriptor() {
  int probe = dup(0);
  if (probe < 0)
    return 0;
  close(probe);
  return static_cast<rlim_t>(probe);
}

void restoreLimit() {
  struct rlimit value;
  if (getrlimit(RLIMIT_NOFILE, &value) == 0) {
    value.rlim_cur = gSavedLimit;
    setrlimit(RLIMIT_NOFILE, &value);
  }
}

void beforeOpen(const char* path) {
  struct rlimit value;
  if (named("ZENTRA_FAULT_NOFILE_AT", path) && getrlimit(RLIMIT_NOFILE, &value) == 0) {
    gSavedLimit = value.rlim_cur;
    value.rlim_cur = lowestFreeDescriptor();
    setrlimit(RLIMIT_NOFILE, &value);
    atexit(restoreLimit);
  }
}

int afterOpen(const char* path, int fd) {
  if (const char* log = getenv("ZENTRA_FAULT_OPEN_LOG_FD"); log != nullptr && fd >= 0) {
    char line[4200];
    int length = snprintf(line, sizeof line, "%d %s\n", fd, path);
    size_t size = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof line - 1);
    if (write(atoi(log), line, size) < 0)
      abort();
  }
  if (fd >= 0 && named("ZENTRA_FAULT_CLOSE_AT", path))
    gCloseFd = fd;
  return fd;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t modeArgument(int flags, va_list arguments) {
  return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  beforeOpen(path);
  static auto real = next<int (*)(const char*, int, ...)>("open");
  return afterOpen(path, real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  beforeOpen(path);
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  return afterOpen(path, real(path, flags, mode));
}

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  beforeOpen(path);
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  return afterOpen(path, real(directory, path, flags, mode));
}

int close(int fd) {
  static auto real = next<int (*)(int)>("close");
  int result = real(fd);
  if (fd >= 0 && fd == gCloseFd) {
    gCloseFd = -1;
    if (const char* error = getenv("ZENTRA_FAULT_CLOSE_ERRNO")) {
      errno = atoi(error);
      return -1;
    }
  }
  return result;
}

}  // extern "C"
