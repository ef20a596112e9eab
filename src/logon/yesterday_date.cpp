/*
 * Does the calendar arithmetic around the day being drawn: steps a date one day back or on, finds
 * its weekday and turns it into two-digit texts. The stepping functions take a valid date for
 * granted, which isCalendarDate can establish first. computeYesterday prints today's date but
 * returns the day before it.
 */
#include "logon/yesterday_date.h"

#include <cstdint>

#include "textio/output_channel.h"

namespace zentra {
namespace {

// Integer division rounds toward zero; one is taken off when the signs differ and a remainder is
// left, so -1 by 4 gives -1.
int64_t floorDivide(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

void printDateLine(OutputChannel& console, const char* label, const std::string& value) {
  console.printText(label);
  console.nextZone();
  console.printText(value);
  console.endLine();
}

}  // namespace

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  return month == 2 && isLeapYear(year) ? 29 : kCommonYearMonthLengths[month - 1];
}

bool isCalendarDate(const CalendarDate& date) {
  // The month is tested first because daysInMonth uses it as a table index.
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= daysInMonth(date.year, date.month);
}

CalendarDate dayBefore(const CalendarDate& date) {
  if (date.day > 1)
    return {date.month, date.day - 1, date.year};
  if (date.month > 1)
    return {date.month - 1, daysInMonth(date.year, date.month - 1), date.year};
  return {12, 31, date.year - 1};
}

CalendarDate dayAfter(const CalendarDate& date) {
  if (date.day < daysInMonth(date.year, date.month))
    return {date.month, date.day + 1, date.year};
  if (date.month < 12)
    return {date.month + 1, 1, date.year};
  return {1, 1, date.year + 1};
}

DrawnDay drawnDay(const CalendarDate& date) {
  // The second remainder keeps years below zero within 0 to 99: -1 gives 99, 1994 gives 94.
  return {twoDigits(date.month), twoDigits(date.day), twoDigits(((date.year % 100) + 100) % 100)};
}

// Counted in days from 1 March of year 0, so that a leap day ends its
// year; 1 March of year 0 was a Wednesday.
std::string_view weekdayName(const CalendarDate& date) {
  static constexpr std::string_view kNames[] = {"Wed", "Thu", "Fri", "Sat", "Sun", "Mon", "Tue"};
  const int year = date.month <= 2 ? date.year - 1 : date.year;
  const int monthFromMarch = (date.month + 9) % 12;
  const int64_t yearDays =
      365LL * year + floorDivide(year, 4) - floorDivide(year, 100) + floorDivide(year, 400);
  // The 153 term counts the days in the months since March: 31 for April, 61 for May. For
  // 12/28/2026 the sum is 740283, which leaves 5 when divided by 7, so Mon.
  const int64_t days = yearDays + (153 * monthFromMarch + 2) / 5 + date.day - 1;
  return kNames[((days % 7) + 7) % 7];
}

std::string twoDigits(int n) {
  std::string digits = std::to_string(n);
  return digits.size() < 2 ? "0" + digits : digits;
}

DrawnDay computeYesterday(OutputChannel& console, const CalendarDate& today) {
  const DrawnDay shown = drawnDay(today);
  console.printText(shown.monthText + shown.dayText + shown.yearText);
  console.endLine();
  printDateLine(console, "Day:", shown.dayText);
  printDateLine(console, "Month:", shown.monthText);
  printDateLine(console, "Year:", shown.yearText);
  return drawnDay(dayBefore(today));
}

}  // namespace zentra
