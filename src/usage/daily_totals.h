#pragma once

#include <cstdint>

namespace zentra {

struct LogonTable;

/// The six figures at the foot of the graph.
struct DailyTotals {
  int32_t calls = 0;
  int32_t averageMinutes = 0;
  int32_t messagesRead = 0;
  int32_t messagesPosted = 0;
  int32_t uploads = 0;
  int32_t downloads = 0;
};

/// Sums the counters of every call, rounding half to even after each
/// addition, and averages the minutes (rounded down; 0 on a day without
/// calls). Throws "Overflow" when a sum leaves the 32-bit range.
DailyTotals computeTotals(const LogonTable& table);

}  // namespace zentra
