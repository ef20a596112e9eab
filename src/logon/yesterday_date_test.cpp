/*
 * Checks the calendar arithmetic that names a day's logon list, and the echo of today's date that
 * comes with it. Yesterday's key is computed through a recorded console channel, so one helper
 * serves both the key table and the echo test. The remaining tests step dates back and forth and
 * reject impossible ones. Dates are written month, day, year, the field order of `CalendarDate`.
 */
#include "logon/yesterday_date.h"

#include <gtest/gtest.h>

#include "testing/recording_sink.h"

namespace zentra {
namespace {

// The echo is recorded on every call but handed back only when `console` is not null, so the key
// table can leave it out.
DrawnDay yesterdayOf(int month, int day, int year, std::string* console = nullptr) {
  std::string bytes;
  OutputChannel channel = recordingChannel(OutputChannel::Kind::console, bytes);
  DrawnDay date = computeYesterday(channel, {month, day, year});
  if (console)
    *console = bytes;
  return date;
}

TEST(ComputeYesterdayTest, KeysOfYesterday) {
  // 1/1/1995 crosses both month and year and gives 123194. March 1 gives 0229 in 2000, which
  // divides by 400, but 0228 in 2100.
  struct Case {
    int month, day, year;
    const char* key;
  } cases[] = {
      {12, 15, 1994, "121494"}, {1, 2, 1995, "010195"},  {1, 1, 1995, "123194"},
      {3, 1, 1996, "022996"},   {3, 1, 1995, "022895"},  {3, 1, 2000, "022900"},
      {3, 1, 2100, "022800"},   {10, 1, 1995, "093095"}, {11, 1, 1995, "103195"},
      {12, 1, 1995, "113095"},  {1, 1, 2010, "123109"},  {1, 1, 2001, "123100"},
      {1, 1, 2000, "123199"},   {5, 10, 1995, "050995"}, {5, 11, 1995, "051095"},
      {12, 22, 2026, "122126"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yesterdayOf(c.month, c.day, c.year).logKey(), c.key)
        << c.month << "/" << c.day << "/" << c.year;
  }
}

TEST(ComputeYesterdayTest, ConsoleShowsTodayInFourLines) {
  std::string console;
  yesterdayOf(12, 15, 1994, &console);
  EXPECT_EQ(console,
            "121594\r\n"
            "Day:          15\r\n"
            "Month:        12\r\n"
            "Year:         94\r\n");
}

TEST(ComputeYesterdayTest, LeapYears) {
  EXPECT_TRUE(isLeapYear(1996));
  EXPECT_TRUE(isLeapYear(2000));
  EXPECT_FALSE(isLeapYear(1995));
  EXPECT_FALSE(isLeapYear(2100));
}

// The week and --day walk the calendar a day at a time, across months,
// years and leap days, and label each day with its weekday.
TEST(CalendarTest, Steps) {
  struct Case {
    CalendarDate date;
    CalendarDate before;
    const char* weekday;
  } cases[] = {
      {{1, 4, 2027}, {1, 3, 2027}, "Mon"},   {{1, 1, 2027}, {12, 31, 2026}, "Fri"},
      {{3, 1, 2024}, {2, 29, 2024}, "Fri"},  {{3, 1, 2100}, {2, 28, 2100}, "Mon"},
      {{3, 1, 2000}, {2, 29, 2000}, "Wed"},  {{3, 15, 1995}, {3, 14, 1995}, "Wed"},
      {{1, 1, 1980}, {12, 31, 1979}, "Tue"}, {{12, 31, 2079}, {12, 30, 2079}, "Sun"},
      {{2, 29, 1904}, {2, 28, 1904}, "Mon"}, {{7, 20, 1969}, {7, 19, 1969}, "Sun"},
  };
  for (const Case& c : cases) {
    const CalendarDate& d = c.date;
    SCOPED_TRACE(std::to_string(d.year) + "-" + std::to_string(d.month) + "-" +
                 std::to_string(d.day));
    CalendarDate before = dayBefore(d);
    // The key keeps two digits of the year, so 1979 and 2079 would look alike; the full year is
    // compared separately.
    EXPECT_EQ(drawnDay(before).logKey(), drawnDay(c.before).logKey());
    EXPECT_EQ(before.year, c.before.year);
    // Stepping forward from the computed day must undo the step back, so 2/29/2024 has to lead to
    // 3/1/2024 again.
    CalendarDate again = dayAfter(before);
    EXPECT_EQ(drawnDay(again).logKey(), drawnDay(d).logKey());
    EXPECT_EQ(again.year, d.year);
    EXPECT_EQ(weekdayName(d), c.weekday);
  }
}

TEST(CalendarTest, DaysThatExist) {
  EXPECT_TRUE(isCalendarDate({2, 29, 2024}));
  EXPECT_TRUE(isCalendarDate({12, 31, 2027}));
  for (CalendarDate bad :
       {CalendarDate{2, 29, 2027}, CalendarDate{2, 30, 2027}, CalendarDate{4, 31, 2027},
        CalendarDate{13, 1, 2027}, CalendarDate{0, 1, 2027}, CalendarDate{1, 0, 2027}})
    EXPECT_FALSE(isCalendarDate(bad)) << bad.month << "/" << bad.day;
}

}  // namespace
}  // namespace zentra
