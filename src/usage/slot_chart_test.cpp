/*
 * Checks slot numbers, then filled charts, then the fill against a second, plainer way of marking.
 * Lists of logon items become records through callsOf, and a SlotChartFill takes them one by one
 * in list order. Charts are compared as strings of one letter per cell, so a failure shows which
 * cells differ.
 */
#include "usage/slot_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "testing/logon_items.h"

namespace zentra {
namespace {

TEST(SlotNumberTest, CellsOfTimes) {
  // Slot numbers are not clipped here: 23:60 gives 6 * 23 + 6 + 1 = 145. A negative minute rounds
  // down, so 09:-5 gives 54 - 1 + 1 = 54, the cell before that of 09:00.
  struct Case {
    std::string_view time;
    int slot;
  } cases[] = {{"09:15", 56},  {"09:42", 59}, {"10:05", 61}, {"12:00", 73},  {"23:59", 144},
               {"00:00", 1},   {"", 1},       {" 9:15", 56}, {"24:00", 145}, {"99:99", 604},
               {"23:60", 145}, {"-1:00", -5}, {"7", 43},     {"09:-5", 54}};
  for (const Case& c : cases)
    EXPECT_EQ(slotNumber(clockTime(c.time)), c.slot) << c.time;
}

/// The chart as a string of 'D' (dark), 'L' (light) and '.' (empty).
std::string picture(const SlotChart& chart) {
  std::string cells;
  for (unsigned char c : chart)
    cells += c == kDarkShade ? 'D' : c == kLightShade ? 'L' : '.';
  return cells;
}

// Runs are 1-based with both ends included, and a later run overwrites an earlier one where they
// overlap.
std::string expected(std::initializer_list<std::tuple<int, int, char>> runs) {
  std::string cells(kSlotCount, '.');
  for (auto [first, last, mark] : runs) {
    for (int n = first; n <= last; ++n)
      cells[n - 1] = mark;
  }
  return cells;
}

/// The chart of `calls`, taken call by call.
SlotChart chartOf(const std::vector<LogonRecord>& calls) {
  SlotChartFill fill;
  for (const LogonRecord& call : calls)
    fill.take(call);
  return fill.chart();
}

TEST(FillSlotsTest, CallsMarkAlternatingShadesAndLaterCallsWin) {
  // The calls 09:15 to 09:42 and 09:40 to 10:05 cover cells 56 to 59 and 59 to 61, so the shared
  // cell 59 takes the later call's light shade. 22:05 to 01:00 gives cells 133 and 7, and the run
  // goes on to 144.
  struct Case {
    std::vector<std::string> items;
    std::string cells;
  } cases[] = {
      {{}, expected({})},
      {{logonItem("09:15", "09:42")}, expected({{56, 59, 'D'}})},
      {{logonItem("09:15", "09:42"), logonItem("09:40", "10:05")},
       expected({{56, 58, 'D'}, {59, 61, 'L'}})},
      {{logonItem("09:31", "09:38")}, expected({{58, 58, 'D'}})},
      {{std::string(20, 'x')}, expected({{1, 1, 'D'}})},
      // Past midnight: the part of the call that fell on the day.
      {{logonItem("23:50", "00:10")}, expected({{144, 144, 'D'}})},
      {{logonItem("22:05", "01:00")}, expected({{133, 144, 'D'}})},
      // Times outside the day are clipped into it.
      {{logonItem("23:55", "99:99")}, expected({{144, 144, 'D'}})},
      {{logonItem("-1:00", "00:15")}, expected({{1, 2, 'D'}})},
      {{logonItem("24:00", "00:10")}, expected({{144, 144, 'D'}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture(chartOf(callsOf(c.items))), c.cells) << c.items.size();
  }
}

// The chart must show what marking every call in order shows, also at the
// edges of the day.
TEST(FillSlotsTest, AgreesWithMarkingEveryCallInOrder) {
  // The model shares slotNumber with the fill, so a wrong slot number would agree on both sides
  // and shows only in SlotNumberTest.
  auto markedInOrder = [](const std::vector<LogonRecord>& calls) {
    SlotChart chart;
    chart.fill(kEmptySlot);
    for (size_t j = 0; j < calls.size(); ++j) {
      int start = std::clamp(slotNumber(calls[j].timeOn), 1, kSlotCount);
      int end = std::clamp(slotNumber(calls[j].timeOff), 1, kSlotCount);
      // The cells are compared after clipping: two times before the day both become cell 1 and
      // mark that cell alone, whichever is earlier.
      if (end < start)
        end = kSlotCount;
      for (int cell = start; cell <= end; ++cell)
        chart[cell - 1] = j % 2 == 0 ? kDarkShade : kLightShade;
    }
    return chart;
  };
  const std::vector<std::string> times = {"00:00", "10:30", "10:40", "21:10", "21:20", "23:50",
                                          "23:59", "12:00", "99:99", "-1:00", " 9:5",  "",
                                          "07",    "1.5:2", "00:10", "03:33", "20:00", "18:45"};
  // The fixed seed draws the same lists on each run with the same standard library, so a failing
  // round can be repeated.
  std::mt19937 random(5);
  std::uniform_int_distribution<size_t> pickTime(0, times.size() - 1);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> items;
    // Lists run from 0 to 39 calls, each length 75 times over the 3000 rounds.
    for (int n = round % 40; n > 0; --n)
      items.push_back(logonItem(times[pickTime(random)], times[pickTime(random)]));
    std::vector<LogonRecord> calls = callsOf(items);
    ASSERT_EQ(picture(chartOf(calls)), picture(markedInOrder(calls))) << round;
  }
}

}  // namespace
}  // namespace zentra
