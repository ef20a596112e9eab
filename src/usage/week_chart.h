#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>

#include "logon/logon_list.h"

namespace zentra {

inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr int kMinutesPerCell = 30;
inline constexpr int kWeekCellsPerDay = kMinutesPerDay / kMinutesPerCell;
inline constexpr int kWeekDays = 7;

/// A week cell's byte by its level: no minute on line, then the four
/// shades of more and more of the half hour with a caller on line.
inline constexpr std::array<unsigned char, 5> kWeekCellBytes = {0xFA, 0xB0, 0xB1, 0xB2, 0xDB};

/// The level of a half hour with `minutes` (0-30) on line: 0 for none,
/// else (4 * minutes + 29) / 30, so that 1 to 7 minutes give 1 and a full
/// half hour 4.
int weekCellLevel(int minutes);

/// The minute of the day of a time, 60 * hour + minute, clipped to the day.
int minuteOfDay(ClockTime time);

/// The minutes of a day in which at least one caller was on line.
using MinutesOnLine = std::bitset<kMinutesPerDay>;

/// What one day's list puts on the week.
struct DayMinutes {
  /// The day's own minutes on line.
  MinutesOnLine own;
  /// The minutes after the next midnight of its calls that passed it.
  MinutesOnLine carried;
};

/// The minutes on line of one list, folded in as its calls come. A call
/// is on line from its time-on minute up to its time-off minute; one that
/// passed midnight (see passesMidnight) to the end of the day and from the
/// next midnight to its time-off; any other whose time-off is not after
/// its time-on for its time-on minute alone. Two callers at once are one
/// minute on line.
class DayMinutesFill : public CallFold {
 public:
  void take(const LogonRecord& call) override;
  DayMinutes minutes() const;

 private:
  /// Where runs of minutes on line start (+1) and end (-1): a minute is on
  /// line where the sum up to it is above 0.
  std::array<int64_t, kMinutesPerDay + 1> ownChanges_{};
  std::array<int64_t, kMinutesPerDay + 1> carriedChanges_{};
};

/// A day's row of the week: a byte of kWeekCellBytes per half hour from
/// midnight.
using WeekRow = std::array<unsigned char, kWeekCellsPerDay>;
WeekRow weekRow(const MinutesOnLine& minutes);

/// The week's rows from its days' minutes, both oldest first: each day's
/// own minutes and those the day before carried past midnight. The week
/// reads its seven lists alone, so nothing is carried into the first day.
std::array<WeekRow, kWeekDays> weekRows(std::span<const DayMinutes, kWeekDays> days);

}  // namespace zentra
