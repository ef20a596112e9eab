/*
 * Tests the cell numbers, the chart and the totals on lists built from text. item lays out one
 * fixed-column line, tableOf turns such lines into records in order, and the results are compared
 * with values worked out by hand or, for random lists, with a plain reference that marks cell by
 * cell. picture and expected turn charts into strings, so that a mismatch prints readably.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "logon/logon_list.h"
#include "platform/failure.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {
namespace {

/// An item whose time and count columns hold the given texts.
std::string item(std::string_view on, std::string_view off, std::string_view minutes = "",
                 std::string_view read = "", std::string_view posted = "",
                 std::string_view uploads = "", std::string_view downloads = "") {
  // Columns count from 1. The text is padded or cut to the width first, so replace swaps equal
  // lengths and the later columns stay in place.
  auto place = [](std::string& line, size_t column, std::string_view text, size_t width) {
    std::string field(text);
    field.resize(width, ' ');
    line.replace(column - 1, width, field);
  };
  // The last field takes columns 69 to 71, so 71 blanks hold every field; columns left unset, such
  // as 44 between the times, stay blank.
  std::string line(71, ' ');
  place(line, 39, on, 5);
  place(line, 45, off, 5);
  place(line, 51, minutes, 3);
  place(line, 54, read, 3);
  place(line, 57, posted, 3);
  place(line, 66, uploads, 3);
  place(line, 69, downloads, 3);
  return line;
}

LogonTable tableOf(const std::vector<std::string>& items) {
  LogonTable table;
  for (const std::string& i : items)
    table.records.push_back(LogonRecord::fromItem(i));
  return table;
}

TEST(SlotNumberTest, CellsOfTimes) {
  // Minutes round down, also below zero: 09:-5 gives 54 - 1 + 1 = 54. Minutes past 59 carry on, so
  // 23:60 gives 138 + 6 + 1 = 145, outside the day.
  struct Case {
    std::string_view time;
    int slot;
  } cases[] = {{"09:15", 56},  {"09:42", 59}, {"10:05", 61}, {"12:00", 73},  {"23:59", 144},
               {"00:00", 1},   {"", 1},       {" 9:15", 56}, {"24:00", 145}, {"99:99", 604},
               {"23:60", 145}, {"-1:00", -5}, {"7", 43},     {"09:-5", 54}};
  for (const Case& c : cases)
    EXPECT_EQ(slotNumber(c.time), c.slot) << c.time;
}

/// The chart as a string of 'D' (dark), 'L' (light) and '.' (empty).
std::string picture(const SlotChart& chart) {
  std::string cells;
  for (unsigned char c : chart)
    cells += c == kDarkShade ? 'D' : c == kLightShade ? 'L' : '.';
  return cells;
}

std::string expected(std::initializer_list<std::tuple<int, int, char>> runs) {
  std::string cells(kSlotCount, '.');
  // Bounds are 1-based and inclusive, and a later run overwrites an earlier one, as later calls
  // do.
  for (auto [first, last, mark] : runs) {
    for (int n = first; n <= last; ++n)
      cells[n - 1] = mark;
  }
  return cells;
}

TEST(FillSlotsTest, CallsMarkAlternatingShadesAndLaterCallsWin) {
  // 23:50 to 00:10 starts in cell 144 and ends in 2, so the end moves to 144. 24:00 is cell 145,
  // clipped to 144, and -1:00 is cell -5, clipped to 1.
  struct Case {
    std::vector<std::string> items;
    std::string cells;
  } cases[] = {
      {{}, expected({})},
      {{item("09:15", "09:42")}, expected({{56, 59, 'D'}})},
      {{item("09:15", "09:42"), item("09:40", "10:05")}, expected({{56, 58, 'D'}, {59, 61, 'L'}})},
      {{item("09:31", "09:38")}, expected({{58, 58, 'D'}})},
      {{std::string(20, 'x')}, expected({{1, 1, 'D'}})},
      // Past midnight: the part of the call that fell on the day.
      {{item("23:50", "00:10")}, expected({{144, 144, 'D'}})},
      {{item("22:05", "01:00")}, expected({{133, 144, 'D'}})},
      // Times outside the day are clipped into it.
      {{item("23:55", "99:99")}, expected({{144, 144, 'D'}})},
      {{item("-1:00", "00:15")}, expected({{1, 2, 'D'}})},
      {{item("24:00", "00:10")}, expected({{144, 144, 'D'}})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture(fillSlots(tableOf(c.items))), c.cells) << c.items.size();
  }
}

// The chart is filled from the last call back and stops once every cell is
// settled; it must show what marking every call in order shows, also where
// calls meet the cells 64 and 128 and the edges of the day.
TEST(FillSlotsTest, AgreesWithMarkingEveryCallInOrder) {
  auto markedInOrder = [](const LogonTable& table) {
    SlotChart chart;
    chart.fill(kEmptySlot);
    for (size_t j = 0; j < table.records.size(); ++j) {
      int start = std::clamp(slotNumber(table.records[j].timeOn()), 1, kSlotCount);
      int end = std::clamp(slotNumber(table.records[j].timeOff()), 1, kSlotCount);
      if (end < start)
        end = kSlotCount;
      // The index j counts from 0, so an even j is an odd call and dark.
      for (int cell = start; cell <= end; ++cell)
        chart[cell - 1] = j % 2 == 0 ? kDarkShade : kLightShade;
    }
    return chart;
  };
  const std::vector<std::string> times = {"00:00", "10:30", "10:40", "21:10", "21:20", "23:50",
                                          "23:59", "12:00", "99:99", "-1:00", " 9:5",  "",
                                          "07",    "1.5:2", "00:10", "03:33", "20:00", "18:45"};
  // The fixed seed draws the same lists on each run, so a failing round can be repeated.
  std::mt19937 random(5);
  std::uniform_int_distribution<size_t> pickTime(0, times.size() - 1);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> items;
    // Lists run from 0 to 39 calls, the empty one included.
    for (int n = round % 40; n > 0; --n)
      items.push_back(item(times[pickTime(random)], times[pickTime(random)]));
    LogonTable table = tableOf(items);
    ASSERT_EQ(picture(fillSlots(table)), picture(markedInOrder(table))) << round;
  }
}

TEST(ComputeTotalsTest, SumsAndAverages) {
  // Rounding follows each addition, half to even: 2.5 twice gives 2, then 4.5 and so 4, where
  // rounding only at the end would give 5; 1.5 twice gives 2, then 3.5 and so 4. The average
  // rounds down: -7 over two calls is -3.5 and so -4. The six values leave minutes, the last
  // member, at 0; it is not compared.
  struct Case {
    std::vector<std::string> items;
    DailyTotals totals;
  } cases[] = {
      {{}, {0, 0, 0, 0, 0, 0}},
      {{item("", "", " 45", "  3", "  1", "  0", "  2")}, {1, 45, 3, 1, 0, 2}},
      {{item("", "", "12"), item("", "", "5"), item("", "", "30")}, {3, 15, 0, 0, 0, 0}},
      {{item("", "", "30"), item("", "", "")}, {2, 15, 0, 0, 0, 0}},
      {{item("", "", "", "2.5"), item("", "", "", "2.5")}, {2, 0, 4, 0, 0, 0}},
      {{item("", "", "", "1.5"), item("", "", "", "1.5")}, {2, 0, 4, 0, 0, 0}},
      {{item("", "", "-7"), item("", "", "0")}, {2, -4, 0, 0, 0, 0}},
      {{item("", "", "", "&HF", "1E2", " 1 ", "- 2")}, {1, 0, 15, 100, 1, -2}},
  };
  for (const Case& c : cases) {
    DailyTotals t = computeTotals(tableOf(c.items));
    EXPECT_EQ(t.calls, c.totals.calls);
    EXPECT_EQ(t.averageMinutes, c.totals.averageMinutes);
    EXPECT_EQ(t.messagesRead, c.totals.messagesRead);
    EXPECT_EQ(t.messagesPosted, c.totals.messagesPosted);
    EXPECT_EQ(t.uploads, c.totals.uploads);
    EXPECT_EQ(t.downloads, c.totals.downloads);
  }
}

TEST(ComputeTotalsTest, BusyDaysPassSixteenBitsAndOverflowIsReported) {
  std::vector<std::string> busy(1000, item("", "", "999", "999"));
  DailyTotals t = computeTotals(tableOf(busy));
  EXPECT_EQ(t.calls, 1000);
  EXPECT_EQ(t.averageMinutes, 999);
  EXPECT_EQ(t.messagesRead, 999000);

  // Two of these make 2E9, within the 32-bit limit of 2147483647; the third makes 3E9 and
  // overflows.
  std::vector<std::string> huge = {item("", "", "", "1E9"), item("", "", "", "1E9"),
                                   item("", "", "", "1E9")};
  try {
    computeTotals(tableOf(huge));
    ADD_FAILURE() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kOverflow);
  }
}

}  // namespace
}  // namespace zentra
