#include "logon/yesterday_date.h"

#include <gtest/gtest.h>

#include "testing/recording_sink.h"

namespace zentra {
namespace {

DrawnDay yesterdayOf(int month, int day, int year, std::string* console = nullptr) {
  std::string bytes;
  OutputChannel channel = recordingChannel(OutputChannel::Kind::console, bytes);
  DrawnDay date = computeYesterday(channel, kCommonYearMonthLengths, {month, day, year});
  if (console)
    *console = bytes;
  return date;
}

TEST(ComputeYesterdayTest, KeysOfYesterday) {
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

}  // namespace
}  // namespace zentra
