/*
 * Turns calls into minutes on line and those into the shaded half hours of the week. Each call
 * only adds a start and an end to a table of changes, and a running sum gives the minutes when
 * they are asked for.
 */
#include "usage/week_chart.h"

#include <algorithm>

#include "usage/slot_chart.h"

namespace zentra {
namespace {

// The run excludes end. An empty one is dropped, as when a call ends at exactly 00:00 and carries
// nothing; the extra last entry takes the ends at midnight.
void markRun(std::array<int64_t, kMinutesPerDay + 1>& changes, int first, int end) {
  if (first >= end)
    return;
  ++changes[first];
  --changes[end];
}

MinutesOnLine onLine(const std::array<int64_t, kMinutesPerDay + 1>& changes) {
  MinutesOnLine minutes;
  int64_t callers = 0;
  for (int minute = 0; minute < kMinutesPerDay; ++minute) {
    callers += changes[minute];
    minutes[minute] = callers > 0;
  }
  return minutes;
}

}  // namespace

// Rounds up, so 22 minutes give 117 / 30 = 3 and 23 give 121 / 30 = 4.
int weekCellLevel(int minutes) {
  return (4 * minutes + kMinutesPerCell - 1) / kMinutesPerCell;
}

int minuteOfDay(ClockTime time) {
  return std::clamp(60 * time.hour + time.minute, 0, kMinutesPerDay - 1);
}

void DayMinutesFill::take(const LogonRecord& call) {
  int on = minuteOfDay(call.timeOn);
  int off = minuteOfDay(call.timeOff);
  if (passesMidnight(call)) {
    markRun(ownChanges_, on, kMinutesPerDay);
    markRun(carriedChanges_, 0, off);
  } else {
    // 14:09 to 14:01 shares one ten-minute cell, so it lands here and marks minute 849 alone.
    markRun(ownChanges_, on, std::max(off, on + 1));
  }
}

DayMinutes DayMinutesFill::minutes() const {
  return {onLine(ownChanges_), onLine(carriedChanges_)};
}

WeekRow weekRow(const MinutesOnLine& minutes) {
  WeekRow row;
  for (int cell = 0; cell < kWeekCellsPerDay; ++cell) {
    int onLine = 0;
    for (int minute = cell * kMinutesPerCell; minute < (cell + 1) * kMinutesPerCell; ++minute)
      onLine += minutes[minute];
    row[cell] = kWeekCellBytes[weekCellLevel(onLine)];
  }
  return row;
}

std::array<WeekRow, kWeekDays> weekRows(std::span<const DayMinutes, kWeekDays> days) {
  std::array<WeekRow, kWeekDays> rows;
  for (int day = 0; day < kWeekDays; ++day) {
    MinutesOnLine minutes = days[day].own;
    if (day > 0)
      minutes |= days[day - 1].carried;
    rows[day] = weekRow(minutes);
  }
  return rows;
}

}  // namespace zentra
