#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/failure.h"

namespace zentra {

struct LogonRecord;

/// The six figures at the foot of the graph.
struct DailyTotals {
  int32_t calls = 0;
  int32_t averageMinutes = 0;
  int32_t messagesRead = 0;
  int32_t messagesPosted = 0;
  int32_t uploads = 0;
  int32_t downloads = 0;
};

/// The totals, summed as the calls of the list come in, a piece at a
/// time: the counters of every call, rounding half to even after each
/// addition, and the minutes averaged (rounded down; 0 on a day without
/// calls).
class DailyTotalsSum {
 public:
  /// Adds the counters of the next calls of the list.
  void take(std::span<const LogonRecord> calls);
  /// The totals of the calls taken. Throws "Overflow", naming the sum, when
  /// a sum left the 32-bit range; no later call was added then. The
  /// failure waits until here so that a list the reading fails on gives
  /// the reading's message.
  DailyTotals totals() const;

 private:
  DailyTotals sums_;
  int32_t minutesSum_ = 0;
  int64_t calls_ = 0;
  std::optional<Failure> overflow_;
};

}  // namespace zentra
