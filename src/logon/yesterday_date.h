#pragma once

#include <array>
#include <string>

#include "platform/clock.h"

namespace zentra {

class OutputChannel;

/// Days of months 1 to 12; February gains a day in a leap year.
using MonthLengths = std::array<int, 12>;
inline constexpr MonthLengths kCommonYearMonthLengths = {31, 28, 31, 30, 31, 30,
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

/// n from 0 to 99 in two digits: 7 gives 07.
std::string twoDigits(int n);

/// Works out yesterday from `today`, and prints today's date on the
/// console in four lines as it does.
DrawnDay computeYesterday(OutputChannel& console, const MonthLengths& months,
                          const CalendarDate& today);

}  // namespace zentra
