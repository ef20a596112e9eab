#pragma once

namespace zentra {

/// A calendar date: month 1-12, day 1-31, four-digit year.
struct CalendarDate {
  int month = 1;
  int day = 1;
  int year = 2000;
};

/// The source of today's date; tests fix it.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual CalendarDate today() const = 0;
};

/// The system's local calendar date.
class SystemClock : public Clock {
 public:
  CalendarDate today() const override;
};

}  // namespace zentra
