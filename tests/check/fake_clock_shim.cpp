// The tests' fake wall clock, preloaded into the program. It takes
// libfaketime's setting, FAKETIME="@YYYY-MM-DD HH:MM:SS" in local time, or
// the same in the file FAKETIME_TIMESTAMP_FILE names: the
// wall clock starts there and runs on. Clocks that measure intervals are
// left alone, so pauses and time-outs keep their length. It keeps no state
// outside the process, so a run that is killed leaves nothing behind, and
// it builds for whatever system the program is built for.

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

namespace {

using ClockReading = int (*)(clockid_t, struct timespec*);

ClockReading realClock() {
  static const ClockReading real =
      reinterpret_cast<ClockReading>(dlsym(RTLD_NEXT, "clock_gettime"));
  return real;
}

/// Seconds from the real wall clock to the fake one, fixed at the first
/// reading; 0 when FAKETIME holds no moment.
time_t shift() {
  static const time_t value = [] {
    const char* setting = getenv("FAKETIME");
    // A program started by one under wine gets wine's environment, not
    // its parent's: it finds the moment in a file of its directory.
    char fromFile[64] = {};
    const char* file = getenv("FAKETIME_TIMESTAMP_FILE");
    if (setting == nullptr && file != nullptr) {
      if (FILE* in = fopen(file, "r")) {
        if (fgets(fromFile, sizeof fromFile, in) != nullptr)
          setting = fromFile;
        fclose(in);
      }
    }
    struct tm moment = {};
    if (setting == nullptr ||
        sscanf(setting, "@%d-%d-%d %d:%d:%d", &moment.tm_year, &moment.tm_mon, &moment.tm_mday,
               &moment.tm_hour, &moment.tm_min, &moment.tm_sec) != 6) {
      return time_t{0};
    }
    moment.tm_year -= 1900;
    moment.tm_mon -= 1;
    moment.tm_isdst = -1;
    struct timespec now = {};
    realClock()(CLOCK_REALTIME, &now);
    return mktime(&moment) - now.tv_sec;
  }();
  return value;
}

bool isWallClock(clockid_t clock) {
  return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

}  // namespace

extern "C" {

int clock_gettime(clockid_t clock, struct timespec* now) {
  int result = realClock()(clock, now);
  if (result == 0 && isWallClock(clock))
    now->tv_sec += shift();
  return result;
}

time_t time(time_t* out) {
  struct timespec now = {};
  clock_gettime(CLOCK_REALTIME, &now);
  if (out != nullptr)
    *out = now.tv_sec;
  return now.tv_sec;
}

}  // extern "C"
