#pragma once

#include "platform/clock.h"

namespace zentra {

/// A clock stopped on one date, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate today() const override { return date_; }

 private:
  CalendarDate date_;
};

}  // namespace zentra
