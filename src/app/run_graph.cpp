#include "app/run_graph.h"

#include "graph/element_colours.h"
#include "graph/graph_writer.h"
#include "logon/logon_list.h"
#include "logon/yesterday_date.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "textio/output_channel.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {
namespace {

/// What the day's calls are folded into as the list is read: the chart and
/// the totals, each taking every call in turn.
struct DayUsage : CallFold {
  SlotChartFill slots;
  DailyTotalsSum totals;
  void take(const LogonRecord& call) override {
    slots.take(call);
    totals.take(call);
  }
};

}  // namespace

void runGraph(OutputChannel& console, const Clock& clock) {
  const MonthLengths months = kCommonYearMonthLengths;
  const Settings settings = readSettings(console);
  const DrawnDay yesterday = computeYesterday(console, months, clock.today());
  DayUsage usage;
  const std::string listName = logonListName(settings.drive, settings.logsPath, yesterday);
  readLogonList(console, listName, usage, settings.names);
  const ElementColours colours = buildElementColours(settings);
  const SlotChart chart = usage.slots.chart();
  const DailyTotals totals = usage.totals.totals();
  const std::string readNames[] = {kSettingsFileName, listName};
  const GraphContent content{colours, yesterday, chart, totals};
  OutputChannel graph =
      openForWriting(settings.outputPath, {Step::openGraph, Step::writeGraph}, FileUse::written,
                     readNames, graphFileLength(content), settings.names);
  writeGraph(console, graph, content);
  graph.close();
}

}  // namespace zentra
