#include "usage/slot_chart.h"

#include <algorithm>

namespace zentra {
int slotNumber(ClockTime time) {
  // Tens of minutes rounded down, towards minus infinity.
  int tens = time.minute >= 0 ? time.minute / 10 : -((9 - time.minute) / 10);
  return 6 * time.hour + tens + 1;
}

// A call's length in cells is as good as random, and a fill that stops at
// its last cell keeps the processor guessing where it stops. So the cells
// are taken kRunWidth at a time, each one of them either marked or left as
// it was: most calls are a single run, and a run the compiler does at once.
void SlotChartFill::markCells(int first, int end, unsigned char mark) {
  for (int from = first; from < end; from += kRunWidth) {
    unsigned char marked = static_cast<unsigned char>(std::min(end - from, kRunWidth));
    for (unsigned char k = 0; k < kRunWidth; ++k)
      cells_[from + k] = k < marked ? mark : cells_[from + k];
  }
}

void SlotChartFill::take(std::span<const LogonRecord> calls) {
  for (const LogonRecord& call : calls) {
    int start = std::clamp(slotNumber(call.timeOn), 1, kSlotCount);
    int end = std::clamp(slotNumber(call.timeOff), 1, kSlotCount);
    if (end < start)
      end = kSlotCount;
    // Calls count from 1, so the first is odd and dark.
    unsigned char mark = marked_ % 2 == 0 ? kDarkShade : kLightShade;
    markCells(start - 1, end, mark);
    ++marked_;
  }
}

SlotChart SlotChartFill::chart() const {
  SlotChart chart;
  std::copy_n(cells_.begin(), kSlotCount, chart.begin());
  return chart;
}

}  // namespace zentra
