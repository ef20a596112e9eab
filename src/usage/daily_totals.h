#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "logon/logon_list.h"
#include "platform/failure.h"

namespace zentra {

/// The figures of the day, for the foot of the graph, or of the week. A
/// day's figures each fit 32 bits (see DailyTotalsSum); the week's are
/// summed in 64.
struct DailyTotals {
  int64_t calls = 0;
  int64_t averageMinutes = 0;
  int64_t messagesRead = 0;
  int64_t messagesPosted = 0;
  int64_t uploads = 0;
  int64_t downloads = 0;
  /// What the average is taken of.
  int64_t minutes = 0;
};

/// A total that is the sum of one field over every call.
struct SummedField {
  int64_t DailyTotals::*total;
  double LogonRecord::*value;
  /// What an overflow names.
  std::string_view name;
};

inline constexpr SummedField kSummedFields[] = {
    {&DailyTotals::minutes, &LogonRecord::minutes, "the total of minutes"},
    {&DailyTotals::messagesRead, &LogonRecord::messagesRead, "the total of messages read"},
    {&DailyTotals::messagesPosted, &LogonRecord::messagesPosted, "the total of messages posted"},
    {&DailyTotals::uploads, &LogonRecord::uploads, "the total of uploads"},
    {&DailyTotals::downloads, &LogonRecord::downloads, "the total of downloads"},
};

/// The totals, summed as the calls of the list come in: the counters of
/// every call, rounding half to even after each addition, and the minutes
/// averaged (rounded down; 0 on a day without calls).
class DailyTotalsSum : public CallFold {
 public:
  /// Adds the counters of the next call of the list.
  void take(const LogonRecord& call) override;
  /// The totals of the calls taken. Throws "Overflow", naming the sum, when
  /// a sum left the 32-bit range; no later call was added then. The
  /// failure waits until here so that a list the reading fails on gives
  /// the reading's message, and the total line is shown before it.
  DailyTotals totals() const;

 private:
  /// The sums so far, in the order of kSummedFields, each a whole number
  /// that its total holds.
  std::array<double, std::size(kSummedFields)> sums_{};
  int64_t calls_ = 0;
  std::optional<Failure> overflow_;
};

/// The figures of several days together: each sum and the calls added up,
/// and the average the summed minutes over the calls, rounded down, 0
/// without calls.
DailyTotals summedTotals(std::span<const DailyTotals> days);

}  // namespace zentra
