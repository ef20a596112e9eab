#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace zentra {

class OutputChannel;

/// Days of months 1 to 12; February gains a day in a leap year.
inline constexpr std::array<int, 12> kCommonYearMonthLengths = {31, 28, 31, 30, 31, 30,
                                                                31, 31, 30, 31, 30, 31};

/// The day a graph run reports on, as the texts its list name and the
/// graph header use.
struct DrawnDay {
  std::string monthText;  // 01-12
  std::string dayText;    // 01-31
  std::string yearText;   // last two digits
  /// MMDDYY, the name of that day's logon list without ".lol".
  std::string logKey() const { return monthText + dayText + yearText; }
};

bool isLeapYear(int year);

/// How many days `month` (1-12) of `year` has.
int daysInMonth(int year, int month);

/// Whether `date` is a day of the calendar: 2027-02-30 is not.
bool isCalendarDate(const CalendarDate& date);

/// The day before `date`, and the day after it, by the calendar.
CalendarDate dayBefore(const CalendarDate& date);
CalendarDate dayAfter(const CalendarDate& date);

/// The texts of `date` as the list's name and the pictures show them.
DrawnDay drawnDay(const CalendarDate& date);

/// The weekday of `date` in three English letters: "Mon".
std::string_view weekdayName(const CalendarDate& date);

/// n from 0 to 99 in two digits: 7 gives 07.
std::string twoDigits(int n);

/// Works out yesterday from `today`, and prints today's date on the
/// console in four lines as it does.
DrawnDay computeYesterday(OutputChannel& console, const CalendarDate& today);

}  // namespace zentra
