#include "usage/slot_chart.h"

#include <algorithm>

#include "logon/logon_list.h"
#include "textio/numeric_value.h"

namespace zentra {
namespace {

// An hour or a minute is two bytes at most, whose value always lies inside
// what an int holds.
int roundedValue(std::string_view text) {
  return static_cast<int>(roundHalfEven(numericValue(text)));
}

}  // namespace

int slotNumber(std::string_view timeText) {
  std::string_view hourText = timeText.substr(0, 2);
  std::string_view minuteText =
      timeText.size() < 2 ? timeText : timeText.substr(timeText.size() - 2);
  int hour = roundedValue(hourText);
  int minute = roundedValue(minuteText);
  // Tens of minutes rounded down, towards minus infinity.
  int tens = minute >= 0 ? minute / 10 : -((9 - minute) / 10);
  return 6 * hour + tens + 1;
}

void SlotChartFill::take(std::span<const LogonRecord> calls) {
  for (const LogonRecord& call : calls) {
    int start = std::clamp(slotNumber(call.timeOn.text()), 1, kSlotCount);
    int end = std::clamp(slotNumber(call.timeOff.text()), 1, kSlotCount);
    if (end < start)
      end = kSlotCount;
    // Calls count from 1, so the first is odd and dark.
    unsigned char mark = marked_ % 2 == 0 ? kDarkShade : kLightShade;
    std::fill(chart_.begin() + (start - 1), chart_.begin() + end, mark);
    ++marked_;
  }
}

}  // namespace zentra
