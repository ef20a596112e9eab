#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graph/element_colours.h"
#include "logon/yesterday_date.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {

class OutputChannel;

/// What a display file starts with, on a line of its own: the board
/// clears the caller's screen.
inline constexpr std::string_view kOpeningCode = "\x01l";

/// The program's title, as the graph and the week show it.
std::string titleLine(const ElementColours& colours);

/// The statistics of `totals`, a line each with its label, as the graph and
/// the week show them.
std::vector<std::string> statisticsLines(const ElementColours& colours, const DailyTotals& totals);

/// How many lines the graph file holds.
extern const size_t kGraphLineCount;

/// Everything the graph shows, final by the time it is written.
struct GraphContent {
  const ElementColours& colours;
  const DrawnDay& date;
  const SlotChart& chart;
  const DailyTotals& totals;
};

/// Writes the graph's lines, each first to the console and then to the file, so
/// the console shows how far a failing run got.
void writeGraph(OutputChannel& console, OutputChannel& file, const GraphContent& content);

/// How many bytes writeGraph puts in the file, known before it is opened.
uint64_t graphFileLength(const GraphContent& content);

}  // namespace zentra
