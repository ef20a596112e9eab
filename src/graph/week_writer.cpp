/*
 * Lays out a week of usage as text lines: a heading, a legend, one row per day between two rulers,
 * then the week's statistics. weekLines builds the whole set in memory, and both writeWeek and
 * weekFileLength go through it, which keeps the length given beforehand equal to what is written.
 * Rows, rulers and hour labels are built separately but must agree on column widths, so a change
 * to one has to be matched in the others.
 */
#include "graph/week_writer.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "graph/graph_writer.h"
#include "logon/yesterday_date.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

// A row is its day's label, a cell for each half hour and the day's
// figures, each figure right-aligned under its heading.
constexpr size_t kDayLabelWidth = 10;
constexpr size_t kCallsWidth = 7;
constexpr size_t kAverageWidth = 6;
constexpr int kHoursPerLabel = 2;
constexpr int kCellsPerLabel = kHoursPerLabel * 60 / kMinutesPerCell;

std::string blanks(size_t count) {
  return std::string(count, ' ');
}

// Text wider than the field comes back whole and pushes what follows to the right; the min keeps
// the unsigned subtraction from wrapping.
std::string rightAligned(const std::string& text, size_t width) {
  return blanks(width - std::min(width, text.size())) + text;
}

std::string byte(unsigned char value) {
  return std::string(1, static_cast<char>(value));
}

/// "12a", "2a", ... "10p", one every two hours, each over its cells.
std::string hourLabels() {
  std::string labels;
  for (int hour = 0; hour < 24; hour += kHoursPerLabel) {
    // Hours 0 and 12 both show as 12, so 0 gives 12a and 14 gives 2p.
    int shown = hour % 12 == 0 ? 12 : hour % 12;
    std::string label = std::to_string(shown) + (hour < 12 ? "a" : "p");
    // A label must not outgrow its cells, or the unsigned count would wrap. With half-hour cells
    // it has four columns, so 12a gets one blank and 2a two.
    labels += label + blanks(kCellsPerLabel - label.size());
  }
  return labels;
}

std::string hoursLine(const ElementColours& colours) {
  return colourOf(colours, GraphElement::TimeLine) + blanks(kDayLabelWidth) + hourLabels();
}

std::string headedHoursLine(const ElementColours& colours) {
  return hoursLine(colours) + " " + rightAligned("Calls ", kCallsWidth) +
         rightAligned("Avg ", kAverageWidth);
}

std::string gridLine(const ElementColours& colours, unsigned char tee) {
  std::string line = colourOf(colours, GraphElement::Grid) + blanks(kDayLabelWidth);
  // With 48 half-hour cells this gives twelve groups: 0xC5 at the first cell of each hour label,
  // the tee at the other three.
  for (int label = 0; label < kWeekCellsPerDay / kCellsPerLabel; ++label)
    line += byte(0xC5) + std::string(kCellsPerLabel - 1, static_cast<char>(tee));
  return line;
}

std::string dateText(const DrawnDay& day) {
  return day.monthText + "/" + day.dayText + "/" + day.yearText;
}

std::string headline(const WeekContent& content) {
  return colourOf(content.colours, GraphElement::Label1) + "System Usage for the week " +
         colourOf(content.colours, GraphElement::Label2) +
         dateText(drawnDay(content.days.front().date)) + " to " +
         dateText(drawnDay(content.days.back().date));
}

/// Each cell byte with the minutes on line that give it.
std::string legend(const ElementColours& colours) {
  std::string line = colourOf(colours, GraphElement::Label1) + "Minutes on line per half hour:";
  for (size_t level = 0; level < kWeekCellBytes.size(); ++level) {
    int first = -1, last = -1;
    // Trying each minute count ties the legend to the limits in weekCellLevel. Just the lowest and
    // highest match are kept, so a level must cover an unbroken range with at least one count in
    // it.
    for (int minutes = 0; minutes <= kMinutesPerCell; ++minutes) {
      if (weekCellLevel(minutes) == static_cast<int>(level)) {
        first = first < 0 ? minutes : first;
        last = minutes;
      }
    }
    line += (level == 0 ? " " : "  ") + byte(kWeekCellBytes[level]) + " " + std::to_string(first);
    if (last != first)
      line += "-" + std::to_string(last);
  }
  return line;
}

std::string dayLine(const ElementColours& colours, const WeekDay& day) {
  const DrawnDay texts = drawnDay(day.date);
  // Three letters, a blank, MM/DD and a blank, as in Mon 12/28, fill the ten columns of
  // kDayLabelWidth and put the first cell under the first hour label.
  std::string line = colourOf(colours, GraphElement::Label2) + std::string(weekdayName(day.date)) +
                     " " + texts.monthText + "/" + texts.dayText + " " +
                     colourOf(colours, GraphElement::UsageData);
  for (unsigned char cell : day.cells)
    line += byte(cell);
  line += colourOf(colours, GraphElement::Stats2) + " ";
  // A day with a list but no calls still shows its figures; this text is for a missing list.
  if (!day.totals)
    return line + " no list";
  return line + rightAligned(printedNumber(day.totals->calls), kCallsWidth) +
         rightAligned(printedNumber(day.totals->averageMinutes), kAverageWidth);
}

std::vector<std::string> weekLines(const WeekContent& content) {
  const ElementColours& colours = content.colours;
  std::vector<std::string> lines = {
      std::string(kOpeningCode), titleLine(colours),       headline(content),
      legend(colours),           headedHoursLine(colours), gridLine(colours, 0xC2),
  };
  for (const WeekDay& day : content.days)
    lines.push_back(dayLine(colours, day));
  lines.push_back(gridLine(colours, 0xC1));
  lines.push_back(hoursLine(colours));
  lines.push_back(colourOf(colours, GraphElement::Base));
  for (std::string& line : statisticsLines(colours, content.totals))
    lines.push_back(std::move(line));
  return lines;
}

}  // namespace

void writeWeek(OutputChannel& console, OutputChannel& file, const WeekContent& content) {
  for (const std::string& line : weekLines(content)) {
    for (OutputChannel* out : {&console, &file}) {
      out->printText(line);
      out->endLine();
    }
  }
}

uint64_t weekFileLength(const WeekContent& content) {
  uint64_t length = 0;
  // endLine follows each line, so kLineEnd is counted for the last one too.
  for (const std::string& line : weekLines(content))
    length += line.size() + kLineEnd.size();
  return length;
}

}  // namespace zentra
