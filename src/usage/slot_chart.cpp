#include "usage/slot_chart.h"

#include <algorithm>

#include "logon/logon_list.h"
#include "textio/numeric_value.h"

namespace zentra {
namespace {

int roundedValue(std::string_view text) {
  return roundToInt32(numericValue(text));
}

/// The value of a time's hour or minute, rounded. Digits and blanks, the
/// usual case, are whole already.
inline int wholeValue(std::string_view text) {
  int64_t whole = shortWholeValue<2>(text);
  return whole >= 0 ? static_cast<int>(whole) : roundedValue(text);
}

/// slotNumber, inline for the chart's loop over a million calls.
inline int cellOf(std::string_view timeText) {
  std::string_view hourText = timeText.substr(0, 2);
  std::string_view minuteText =
      timeText.size() < 2 ? timeText : timeText.substr(timeText.size() - 2);
  int hour = wholeValue(hourText);
  int minute = wholeValue(minuteText);
  // Tens of minutes rounded down, towards minus infinity.
  int tens = minute >= 0 ? minute / 10 : -((9 - minute) / 10);
  return 6 * hour + tens + 1;
}

}  // namespace

int slotNumber(std::string_view timeText) {
  return cellOf(timeText);
}

SlotChart fillSlots(const LogonTable& table) {
  SlotChart chart;
  chart.fill(kEmptySlot);
  for (size_t j = 0; j < table.records.size(); ++j) {
    const LogonRecord& record = table.records[j];
    int start = std::clamp(cellOf(record.timeOn()), 1, kSlotCount);
    int end = std::clamp(cellOf(record.timeOff()), 1, kSlotCount);
    if (end < start)
      end = kSlotCount;
    // Record numbers count from 1, so the first call is odd and dark.
    unsigned char mark = j % 2 == 0 ? kDarkShade : kLightShade;
    std::fill(chart.begin() + (start - 1), chart.begin() + end, mark);
  }
  return chart;
}

}  // namespace zentra
