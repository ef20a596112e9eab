/*
 * Reads the local date; tm counts months from 0 and years from 1900.
 */
#include "platform/clock.h"

#include <time.h>

namespace zentra {

CalendarDate SystemClock::today() const {
  time_t now = time(nullptr);
  struct tm local = {};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

}  // namespace zentra
