#include "graph/week_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "testing/recording_sink.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

/// Columns as the board shows them: an attribute code takes none.
size_t columns(const std::string& line) {
  size_t count = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\x01')
      ++i;
    else
      ++count;
  }
  return count;
}

struct Written {
  std::string console;
  std::string file;
};

Written weekWith(const std::optional<DailyTotals>& figures, const DailyTotals& totals) {
  Settings settings;
  for (GraphElement element :
       {GraphElement::Label1, GraphElement::Label2, GraphElement::TimeLine, GraphElement::Grid,
        GraphElement::UsageData, GraphElement::Stats1, GraphElement::Stats2})
    settings.colourNames[element] = {"light magenta", "magenta"};
  ElementColours colours = buildElementColours(settings);
  std::array<WeekDay, kWeekDays> days;
  CalendarDate date{12, 28, 2026};
  for (WeekDay& day : days) {
    day.date = date;
    day.cells.fill(kWeekCellBytes.back());
    day.totals = figures;
    date.day += 1;
  }
  Written written;
  OutputChannel console = recordingChannel(OutputChannel::Kind::console, written.console);
  OutputChannel file = recordingChannel(OutputChannel::Kind::file, written.file);
  writeWeek(console, file, WeekContent{colours, days, totals});
  // The room a file written in place is given beforehand.
  EXPECT_EQ(weekFileLength(WeekContent{colours, days, totals}), written.file.size());
  return written;
}

// One screen whatever the figures: the widest day row is a single call
// with the lowest average, or the most calls a day can have.
TEST(WeekWriterTest, OneScreenOfLinesThatFit) {
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int64_t kLeast = std::numeric_limits<int32_t>::min();
  constexpr int64_t kWeekMost = std::numeric_limits<int64_t>::max();
  const DailyTotals widestWeek{kWeekMost, kWeekMost, kWeekMost, kWeekMost, kWeekMost, kWeekMost};
  const std::optional<DailyTotals> dayFigures[] = {
      DailyTotals{1, kLeast}, DailyTotals{kMost, 1}, DailyTotals{99999, -21474},
      DailyTotals{0, 0},      std::nullopt,
  };
  for (const std::optional<DailyTotals>& figures : dayFigures) {
    Written written = weekWith(figures, widestWeek);
    std::vector<std::string> lines = linesOf(written.file);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(written.file.size(), written.file.rfind("\r\n") + 2);
    for (const std::string& line : lines)
      EXPECT_LE(columns(line), 79u) << line;
    // The console breaks no line: each goes there as one text.
    EXPECT_EQ(written.console, written.file);
  }
}

}  // namespace
}  // namespace zentra
