#include "logon/yesterday_date.h"

#include "textio/output_channel.h"

namespace zentra {
namespace {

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

std::string twoDigits(int n) {
  std::string digits = std::to_string(n);
  return digits.size() < 2 ? "0" + digits : digits;
}

DrawnDay computeYesterday(OutputChannel& console, const MonthLengths& months,
                          const CalendarDate& today) {
  const std::string tm = twoDigits(today.month);
  const std::string td = twoDigits(today.day);
  const int yearInCentury = ((today.year % 100) + 100) % 100;
  const std::string ty = twoDigits(yearInCentury);

  console.printText(tm + td + ty);
  console.endLine();
  printDateLine(console, "Day:", td);
  printDateLine(console, "Month:", tm);
  printDateLine(console, "Year:", ty);

  DrawnDay yesterday;
  if (today.day - 1 < 1) {
    int month = today.month - 1;
    yesterday.yearText = ty;
    if (month == 0) {
      month = 12;
      yesterday.yearText = twoDigits((yearInCentury + 99) % 100);
    }
    int length = months[month - 1];
    if (month == 2 && isLeapYear(today.year))
      length = 29;
    yesterday.monthText = twoDigits(month);
    yesterday.dayText = twoDigits(length);
  } else {
    yesterday.monthText = tm;
    yesterday.dayText = twoDigits(today.day - 1);
    yesterday.yearText = ty;
  }
  return yesterday;
}

}  // namespace zentra
