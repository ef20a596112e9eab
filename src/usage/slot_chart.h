#pragma once

#include <array>
#include <cstdint>

#include "logon/logon_list.h"

namespace zentra {

inline constexpr int kSlotCount = 144;
inline constexpr unsigned char kEmptySlot = 0xCD;
inline constexpr unsigned char kDarkShade = 0xB2;
inline constexpr unsigned char kLightShade = 0xB0;

/// The day in ten-minute cells; cell n (1-based) covers minutes
/// 10(n-1) to 10n-1. Stored 0-based.
using SlotChart = std::array<unsigned char, kSlotCount>;

/// The cell of a time: 6 * hour + floor(minute / 10) + 1. Times outside
/// the day give numbers outside 1..144.
int slotNumber(ClockTime time);

/// The cells a call marks, 1 to 144: its time-on's cell and its
/// time-off's, each clipped into the day.
struct SlotRun {
  int first;
  int last;
};
SlotRun slotRun(const LogonRecord& call);

/// A call passed midnight when its time-off's cell comes before its
/// time-on's: the chart runs it to the end of the day, and the week on
/// into the next.
bool passesMidnight(const LogonRecord& call);

/// The chart, filled as the calls of the list come in: each call marks its
/// cells, odd calls dark and even calls light, and a later call overwrites
/// an earlier one. A call that ends in a cell before the one it began in
/// passed midnight and runs to the end of the day; times outside the day
/// are clipped into it.
class SlotChartFill : public CallFold {
 public:
  SlotChartFill() { chart_.fill(kEmptySlot); }

  /// Marks the cells of the next call of the list.
  void take(const LogonRecord& call) override;
  /// The chart of the calls taken so far.
  const SlotChart& chart() const { return chart_; }

 private:
  SlotChart chart_;
  /// Calls marked so far: the shade of the next follows from it.
  int64_t marked_ = 0;
};

}  // namespace zentra
