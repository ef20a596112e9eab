#include "usage/slot_chart.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "logon/logon_list.h"
#include "textio/numeric_value.h"

namespace zentra {
namespace {

int roundedValue(std::string_view text) {
  return roundToInt32(numericValue(text), "the hour or minute of a call's time");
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

/// The cells that no later call has covered, one bit each.
class OpenCells {
 public:
  bool any() const { return (words_[0] | words_[1] | words_[2]) != 0; }

  /// Sets the open cells among `first` to `last` (counted from 1) to `mark`
  /// and closes them. Each cell is closed once, so the cells are walked
  /// only for a call that closes one.
  void settle(int first, int last, unsigned char mark, SlotChart& chart) {
    std::array<uint64_t, kWords> covered;
    uint64_t hit = 0;
    for (int w = 0; w < kWords; ++w) {
      covered[w] = wordOf(first - 1, last - 1, w);
      hit |= covered[w] & words_[w];
    }
    if (hit == 0)
      return;
    for (int cell = first - 1; cell < last; ++cell) {
      if ((words_[cell / 64] >> (cell % 64)) & 1)
        chart[cell] = mark;
    }
    for (int w = 0; w < kWords; ++w)
      words_[w] &= ~covered[w];
  }

 private:
  static constexpr int kWords = (kSlotCount + 63) / 64;

  /// Word `w` of the mask of cells `first` to `last`, counted from 0.
  static uint64_t wordOf(int first, int last, int w) {
    int low = std::max(first - 64 * w, 0);
    int high = std::min(last - 64 * w, 63);
    return low > high ? 0 : (~uint64_t{0} >> (63 - high)) & (~uint64_t{0} << low);
  }

  std::array<uint64_t, kWords> words_ = {~uint64_t{0}, ~uint64_t{0},
                                         (uint64_t{1} << (kSlotCount - 128)) - 1};
};

}  // namespace

int slotNumber(std::string_view timeText) {
  return cellOf(timeText);
}

SlotChart fillSlots(const LogonTable& table) {
  SlotChart chart;
  chart.fill(kEmptySlot);
  // A cell shows the last call that covers it. Going back from the last
  // call, a cell is settled by the first call that covers it, and once
  // every cell is settled the earlier calls can change nothing: a busy day
  // is decided by its last few hundred calls.
  OpenCells open;
  for (size_t j = table.records.size(); j-- > 0 && open.any();) {
    const LogonRecord& record = table.records[j];
    int start = std::clamp(cellOf(record.timeOn()), 1, kSlotCount);
    int end = std::clamp(cellOf(record.timeOff()), 1, kSlotCount);
    if (end < start)
      end = kSlotCount;
    // Record numbers count from 1, so the first call is odd and dark.
    unsigned char mark = j % 2 == 0 ? kDarkShade : kLightShade;
    open.settle(start, end, mark, chart);
  }
  return chart;
}

}  // namespace zentra
