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
//   ZENTRA_FAULT_FSYNC_ERRNO=E   every fsync reports the error E
//   ZENTRA_FAULT_RENAME_ERRNO=E  every rename fails with the error E
//   ZENTRA_FAULT_ROOM=N          regular files take N bytes between them,
//                                the write that crosses it in part, and then
//                                fail with ENOSPC: a disk that fills up
//   ZENTRA_FAULT_WRITE_DELAY_US=N  every write to a regular file waits N
//                                microseconds first, so that a test can
//                                catch the program in the middle of a file
//   ZENTRA_FAULT_OPEN_LOG_FD=N   write "descriptor path" to the inherited
//                                descriptor N for every file opened
//   ZENTRA_FAULT_RENAME_LOG_FD=N write "renamed path" to the inherited
//                                descriptor N for every rename that took
//                                place, path being the name given up
//
// NAME is compared with the path exactly as the program passes it; a NAME
// that ends in "*" matches every path that begins with the rest, for the
// new files whose last letters the program picks at random, and NAME may
// list several, each followed by ":" but the last. A new file opened with
// no name (O_TMPFILE in a directory) is known as that directory followed
// by "/(unnamed)", in the logs too, so that a fault at its sync or close
// and a signal while it is written reach it as they reach a named one.

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace {

int gCloseFd = -1;
rlim_t gSavedLimit = 0;
long long gBytesWritten = 0;

bool matches(const char* wanted, size_t length, const char* path) {
  if (length > 0 && wanted[length - 1] == '*')
    return strncmp(wanted, path, length - 1) == 0;
  return strlen(path) == length && strncmp(wanted, path, length) == 0;
}

bool named(const char* variable, const char* path) {
  const char* wanted = getenv(variable);
  if (wanted == nullptr || path == nullptr)
    return false;
  while (true) {
    const char* end = strchr(wanted, ':');
    size_t length = end == nullptr ? strlen(wanted) : static_cast<size_t>(end - wanted);
    if (matches(wanted, length, path))
      return true;
    if (end == nullptr)
      return false;
    wanted = end + 1;
  }
}

/// The name a file opened with `flags` is known by here.
const char* knownAs(const char* path, int flags, char (&unnamed)[4200]) {
  if (path == nullptr || (flags & O_TMPFILE) != O_TMPFILE)
    return path;
  snprintf(unnamed, sizeof unnamed, "%s/(unnamed)", path);
  return unnamed;
}

/// The error a variable names, or 0 when it is not set.
int errorFrom(const char* variable) {
  const char* value = getenv(variable);
  return value == nullptr ? 0 : atoi(value);
}

bool isRegularFile(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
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
  // Only the first time: the program may try the same name twice, and the
  // limit to go back to is the one from before.
  if (gSavedLimit == 0 && named("ZENTRA_FAULT_NOFILE_AT", path) &&
      getrlimit(RLIMIT_NOFILE, &value) == 0) {
    gSavedLimit = value.rlim_cur;
    value.rlim_cur = lowestFreeDescriptor();
    setrlimit(RLIMIT_NOFILE, &value);
    atexit(restoreLimit);
  }
}

/// Writes a line to the descriptor that `variable` names, if it is set.
__attribute__((format(printf, 2, 3))) void logLine(const char* variable, const char* format, ...) {
  const char* log = getenv(variable);
  if (log == nullptr)
    return;
  char line[4200];
  va_list arguments;
  va_start(arguments, format);
  int length = vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  size_t size = length < 0 ? 0 : std::min(static_cast<size_t>(length), sizeof line - 1);
  if (write(atoi(log), line, size) < 0)
    abort();
}

int afterOpen(const char* path, int fd) {
  if (fd >= 0)
    logLine("ZENTRA_FAULT_OPEN_LOG_FD", "%d %s\n", fd, path);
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
  char unnamed[4200];
  const char* known = knownAs(path, flags, unnamed);
  beforeOpen(known);
  static auto real = next<int (*)(const char*, int, ...)>("open");
  return afterOpen(known, real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  char unnamed[4200];
  const char* known = knownAs(path, flags, unnamed);
  beforeOpen(known);
  static auto real = next<int (*)(const char*, int, ...)>("open64");
  return afterOpen(known, real(path, flags, mode));
}

int openat(int directory, const char* path, int flags, ...) {
  va_list arguments;
  va_start(arguments, flags);
  mode_t mode = modeArgument(flags, arguments);
  va_end(arguments);
  char unnamed[4200];
  const char* known = knownAs(path, flags, unnamed);
  beforeOpen(known);
  static auto real = next<int (*)(int, const char*, int, ...)>("openat");
  return afterOpen(known, real(directory, path, flags, mode));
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

int fsync(int fd) {
  static auto real = next<int (*)(int)>("fsync");
  if (int error = errorFrom("ZENTRA_FAULT_FSYNC_ERRNO")) {
    errno = error;
    return -1;
  }
  return real(fd);
}

int rename(const char* from, const char* to) {
  static auto real = next<int (*)(const char*, const char*)>("rename");
  if (int error = errorFrom("ZENTRA_FAULT_RENAME_ERRNO")) {
    errno = error;
    return -1;
  }
  int result = real(from, to);
  if (result == 0)
    logLine("ZENTRA_FAULT_RENAME_LOG_FD", "renamed %s\n", from);
  return result;
}

ssize_t write(int fd, const void* bytes, size_t size) {
  static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
  const char* room = getenv("ZENTRA_FAULT_ROOM");
  const char* delay = getenv("ZENTRA_FAULT_WRITE_DELAY_US");
  if ((room == nullptr && delay == nullptr) || !isRegularFile(fd))
    return real(fd, bytes, size);
  if (delay != nullptr) {
    long microseconds = atol(delay);
    struct timespec pause = {microseconds / 1000000, microseconds % 1000000 * 1000};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
  }
  if (room != nullptr) {
    long long left = atoll(room) - gBytesWritten;
    if (left <= 0) {
      errno = ENOSPC;
      return -1;
    }
    size = std::min(size, static_cast<size_t>(left));
  }
  ssize_t put = real(fd, bytes, size);
  if (put > 0)
    gBytesWritten += put;
  return put;
}

}  // extern "C"
