/*
 * Checks the week chart from single cell levels, through the minutes of one day's calls, to the
 * rows of a whole week. Items are parsed and folded by minutesOf, and rows are compared as strings
 * of 48 level digits. Expected rows name only the cells that are not 0.
 */
#include "usage/week_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "testing/logon_items.h"

namespace zentra {
namespace {

TEST(WeekCellTest, LevelsOfTheMinutesOnLine) {
  // Each level's first and last minute count, and the bytes they show.
  struct Case {
    int minutes;
    int level;
  } cases[] = {{0, 0},  {1, 1},  {7, 1},  {8, 2},  {15, 2},
               {16, 3}, {22, 3}, {23, 4}, {29, 4}, {30, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(weekCellLevel(c.minutes), c.level) << c.minutes;
  // The bytes are written out here because levels looks them up in kWeekCellBytes itself and would
  // not notice a change to them.
  EXPECT_EQ(kWeekCellBytes, (std::array<unsigned char, 5>{0xFA, 0xB0, 0xB1, 0xB2, 0xDB}));
}

/// A row as a string of digits, each cell's level.
std::string levels(const WeekRow& row) {
  // A byte that is not in the table would show as '5', one past the highest level.
  std::string shown;
  for (unsigned char cell : row)
    shown +=
        static_cast<char>('0' + (std::find(kWeekCellBytes.begin(), kWeekCellBytes.end(), cell) -
                                 kWeekCellBytes.begin()));
  return shown;
}

/// A row of level 0 but for the cells given.
std::string row(std::initializer_list<std::pair<int, char>> cells) {
  std::string shown(kWeekCellsPerDay, '0');
  for (auto [cell, level] : cells)
    shown[cell] = level;
  return shown;
}

DayMinutes minutesOf(const std::vector<std::string>& items) {
  DayMinutesFill fill;
  for (const LogonRecord& call : callsOf(items))
    fill.take(call);
  return fill.minutes();
}

TEST(WeekCellTest, CallsOfOneDay) {
  // Cells count from 0 at midnight, so 10:00 is cell 20. The 15 minutes after 10:30 give (60 + 29)
  // / 30 = 2. For 23:50 to 00:20, the 10 minutes before midnight give level 2 and the 20 after it
  // level 3. 24:00 and 99:99 both clip to minute 1439, which leaves one minute on line.
  struct Case {
    const char* what;
    std::vector<std::string> items;
    std::string own;
    std::string carried;
  } cases[] = {
      {"an empty list", {}, row({}), row({})},
      {"10:00 to 10:45: a full half hour, then 15 minutes",
       {logonItem("10:00", "10:45")},
       row({{20, '4'}, {21, '2'}}),
       row({})},
      {"two nodes at once count each minute once",
       {logonItem("10:00", "10:20"), logonItem("10:05", "10:20")},
       row({{20, '3'}}),
       row({})},
      {"two nodes side by side fill the half hour",
       {logonItem("10:00", "10:15"), logonItem("10:15", "10:30")},
       row({{20, '4'}}),
       row({})},
      {"23:50 to 00:20 runs on into the next day",
       {logonItem("23:50", "00:20")},
       row({{47, '2'}}),
       row({{0, '3'}})},
      {"a call that ends where it began is on line for its minute",
       {logonItem("14:07", "14:07")},
       row({{28, '1'}}),
       row({})},
      {"an end before the start in the same ten minutes is no midnight",
       {logonItem("14:09", "14:01")},
       row({{28, '1'}}),
       row({})},
      {"times outside the day are clipped into it",
       {logonItem("-1:00", "00:03"), logonItem("24:00", "99:99")},
       row({{0, '1'}, {47, '1'}}),
       row({})},
  };
  for (const Case& c : cases) {
    DayMinutes minutes = minutesOf(c.items);
    EXPECT_EQ(levels(weekRow(minutes.own)), c.own) << c.what;
    EXPECT_EQ(levels(weekRow(minutes.carried)), c.carried) << c.what;
  }
}

// The night before the first day is not read; a day without a list still
// shows what the day before carried into it.
TEST(WeekCellTest, RowsTakeWhatTheDayBeforeCarried) {
  // Days left untouched hold no minutes, like a day without a list.
  std::array<DayMinutes, kWeekDays> days{};
  days[0] = minutesOf({logonItem("23:00", "01:00")});
  days[3] = minutesOf({logonItem("23:50", "00:20")});
  days[4] = minutesOf({logonItem("00:10", "00:15")});
  days[6] = minutesOf({logonItem("23:30", "02:00")});
  std::array<WeekRow, kWeekDays> rows = weekRows(days);
  EXPECT_EQ(levels(rows[0]), row({{46, '4'}, {47, '4'}}));
  // Day 1 has no calls of its own; both full half hours come from the call that began at 23:00 on
  // day 0.
  EXPECT_EQ(levels(rows[1]), row({{0, '4'}, {1, '4'}}));
  EXPECT_EQ(levels(rows[3]), row({{47, '2'}}));
  // The carried minutes 0 to 19 already include the day's own 10 to 14. Joined they are 20
  // minutes, level 3; added up they would be 25, level 4.
  EXPECT_EQ(levels(rows[4]), row({{0, '3'}}));
  EXPECT_EQ(levels(rows[5]), row({}));
  // What the last day carries past midnight has no row to go to and is dropped.
  EXPECT_EQ(levels(rows[6]), row({{47, '4'}}));
}

}  // namespace
}  // namespace zentra
