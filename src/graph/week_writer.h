#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "graph/element_colours.h"
#include "platform/clock.h"
#include "usage/daily_totals.h"
#include "usage/week_chart.h"

namespace zentra {

class OutputChannel;

/// A day of the week as its row shows it.
struct WeekDay {
  CalendarDate date;
  WeekRow cells;
  /// The day's figures, as its graph would show them; none for a day
  /// without a list.
  std::optional<DailyTotals> totals;
};

/// Everything the week shows, final by the time it is written.
struct WeekContent {
  const ElementColours& colours;
  /// Oldest first; the last is the day drawn.
  std::span<const WeekDay, kWeekDays> days;
  /// The seven days' figures together (see summedTotals).
  const DailyTotals& totals;
};

/// Writes the week's lines, each first to the console and then to the file.
/// Each goes to the console as one text, so that no line is broken there.
void writeWeek(OutputChannel& console, OutputChannel& file, const WeekContent& content);

/// How many bytes writeWeek puts in the file, known before it is opened.
uint64_t weekFileLength(const WeekContent& content);

}  // namespace zentra
