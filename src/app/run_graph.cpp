#include "app/run_graph.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/run_mode.h"
#include "graph/element_colours.h"
#include "graph/graph_writer.h"
#include "graph/week_writer.h"
#include "logon/logon_list.h"
#include "logon/yesterday_date.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "textio/board_files.h"
#include "textio/output_channel.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"
#include "usage/week_chart.h"

namespace zentra {
namespace {

/// What the day's calls are folded into as the list is read: the chart,
/// the totals and, on a night that draws the week, the minutes on line,
/// each taking every call in turn.
struct DayUsage : CallFold {
  SlotChartFill slots;
  DailyTotalsSum totals;
  std::optional<DayMinutesFill> minutes;
  void take(const LogonRecord& call) override {
    slots.take(call);
    totals.take(call);
    if (minutes)
      minutes->take(call);
  }
};

/// What the week keeps of an earlier day's calls.
struct EarlierUsage : CallFold {
  DailyTotalsSum totals;
  DayMinutesFill minutes;
  void take(const LogonRecord& call) override {
    totals.take(call);
    minutes.take(call);
  }
};

/// A day of the week as read: its figures (none without a list) and its
/// minutes on line.
struct ReadDay {
  CalendarDate date;
  std::optional<DailyTotals> totals;
  DayMinutes minutes;
};

std::string listNameOf(const Settings& settings, const CalendarDate& date) {
  return logonListName(settings.drive, settings.logsPath, drawnDay(date));
}

/// The six days before `drawn`, oldest first, each list read once.
std::vector<ReadDay> readEarlierDays(const Settings& settings, const CalendarDate& drawn) {
  std::vector<CalendarDate> dates = {dayBefore(drawn)};
  while (dates.size() < kWeekDays - 1)
    dates.insert(dates.begin(), dayBefore(dates.front()));
  std::vector<ReadDay> days;
  for (const CalendarDate& date : dates) {
    EarlierUsage usage;
    ReadDay day{date, std::nullopt, {}};
    if (readEarlierList(listNameOf(settings, date), usage, settings.names))
      day.totals = usage.totals.totals();
    day.minutes = usage.minutes.minutes();
    days.push_back(day);
  }
  return days;
}

/// The week as it is drawn, from its seven days oldest first.
struct Week {
  std::array<WeekDay, kWeekDays> days;
  DailyTotals totals;

  WeekContent content(const ElementColours& colours) const { return {colours, days, totals}; }
};

Week drawWeek(const std::vector<ReadDay>& days) {
  std::array<DayMinutes, kWeekDays> minutes;
  std::vector<DailyTotals> figures;
  for (int k = 0; k < kWeekDays; ++k) {
    minutes[k] = days[k].minutes;
    if (days[k].totals)
      figures.push_back(*days[k].totals);
  }
  const std::array<WeekRow, kWeekDays> rows = weekRows(minutes);
  Week week;
  for (int k = 0; k < kWeekDays; ++k)
    week.days[k] = {days[k].date, rows[k], days[k].totals};
  week.totals = summedTotals(figures);
  return week;
}

/// The system's names of the files a night reads: zentra.dat and the
/// lists of the days drawn (the day's alone without the week).
std::vector<std::string> readNamesOf(const Settings& settings, const CalendarDate& drawn,
                                     const std::vector<ReadDay>& week) {
  std::vector<std::string> names = {kSettingsFileName, listNameOf(settings, drawn)};
  for (const ReadDay& day : week)
    names.push_back(listNameOf(settings, day.date));
  for (std::string& name : names)
    name = systemNameOf(name, settings.names);
  return names;
}

/// The files the night writes, opened and checked before the graph's
/// first line, so that a refusal leaves every older file whole. Neither
/// may be a file the night reads, nor the week the graph.
struct Targets {
  OutputChannel graph;
  std::optional<OutputChannel> week;
};

Targets openTargets(const Settings& settings, const NightOptions& options,
                    const std::vector<std::string>& readNames, const GraphContent& graph,
                    const std::optional<Week>& week) {
  std::string_view graphName = settings.outputPath;
  NameSpelling graphSpelling = settings.names;
  if (!options.graphFile.empty()) {
    graphName = options.graphFile;
    graphSpelling = NameSpelling::system;
  }
  Targets targets{openForWriting(graphName, {Step::openGraph, Step::writeGraph}, FileUse::written,
                                 readNames, graphFileLength(graph), graphSpelling),
                  std::nullopt};
  if (week) {
    if (isSameFile(options.weekFile, NameSpelling::system, graphName, graphSpelling))
      throw Failure::ofFile(message::kAccessError, Step::openWeek, options.weekFile,
                            "the graph goes there");
    targets.week = openForWriting(
        options.weekFile, {Step::openWeek, Step::writeWeek}, FileUse::written, readNames,
        weekFileLength(week->content(graph.colours)), NameSpelling::system);
  }
  return targets;
}

}  // namespace

void runGraph(OutputChannel& console, const Clock& clock, const NightOptions& options) {
  const Settings settings = readSettings(console);
  const CalendarDate today = options.day ? dayAfter(*options.day) : clock.today();
  const DrawnDay yesterday = computeYesterday(console, today);
  const CalendarDate drawn = dayBefore(today);
  const bool drawsWeek = !options.weekFile.empty();
  DayUsage usage;
  if (drawsWeek)
    usage.minutes.emplace();
  readLogonList(console, listNameOf(settings, drawn), usage, settings.names);
  const ElementColours colours = buildElementColours(settings);
  const SlotChart chart = usage.slots.chart();
  const DailyTotals totals = usage.totals.totals();
  std::vector<ReadDay> weekDays;
  if (drawsWeek) {
    weekDays = readEarlierDays(settings, drawn);
    weekDays.push_back({drawn, totals, usage.minutes->minutes()});
  }
  const std::optional<Week> week =
      drawsWeek ? std::optional<Week>(drawWeek(weekDays)) : std::nullopt;
  const GraphContent graph{colours, yesterday, chart, totals};
  Targets targets =
      openTargets(settings, options, readNamesOf(settings, drawn, weekDays), graph, week);
  writeGraph(console, targets.graph, graph);
  targets.graph.close();
  if (week) {
    writeWeek(console, *targets.week, week->content(colours));
    targets.week->close();
  }
}

}  // namespace zentra
