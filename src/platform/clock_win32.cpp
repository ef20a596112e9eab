/*
 * Reads the local date, whose month and year need no offset here.
 */
#include <windows.h>

#include "platform/clock.h"

namespace zentra {

CalendarDate SystemClock::today() const {
  SYSTEMTIME local;
  GetLocalTime(&local);
  return CalendarDate{local.wMonth, local.wDay, local.wYear};
}

}  // namespace zentra
