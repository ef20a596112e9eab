#pragma once

#include "graph/element_colours.h"
#include "logon/yesterday_date.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {

class OutputChannel;

inline constexpr int kGraphLineCount = 20;

/// Everything the graph shows, final by the time it is written.
struct GraphContent {
  const ElementColours& colours;
  const YesterdayDate& date;
  const SlotChart& chart;
  const DailyTotals& totals;
};

/// Writes graph line `line` (1 to 20) to one channel, line end included.
void writeGraphLine(OutputChannel& out, int line, const GraphContent& content);

/// Writes the 20 lines, each first to the console and then to the file, so
/// the console shows how far a failing run got.
void writeGraph(OutputChannel& console, OutputChannel& file, const GraphContent& content);

}  // namespace zentra
