#include "usage/slot_chart.h"

#include <algorithm>

namespace zentra {
int slotNumber(ClockTime time) {
  // Tens of minutes rounded down, towards minus infinity.
  int tens = time.minute >= 0 ? time.minute / 10 : -((9 - time.minute) / 10);
  return 6 * time.hour + tens + 1;
}

SlotRun slotRun(const LogonRecord& call) {
  return {std::clamp(slotNumber(call.timeOn), 1, kSlotCount),
          std::clamp(slotNumber(call.timeOff), 1, kSlotCount)};
}

bool passesMidnight(const LogonRecord& call) {
  SlotRun run = slotRun(call);
  return run.last < run.first;
}

void SlotChartFill::take(const LogonRecord& call) {
  SlotRun run = slotRun(call);
  int end = passesMidnight(call) ? kSlotCount : run.last;
  // Calls count from 1, so the first is odd and dark.
  unsigned char mark = marked_ % 2 == 0 ? kDarkShade : kLightShade;
  std::fill(chart_.begin() + (run.first - 1), chart_.begin() + end, mark);
  ++marked_;
}

}  // namespace zentra
