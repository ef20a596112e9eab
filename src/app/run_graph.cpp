#include "app/run_graph.h"

#include "graph/element_colours.h"
#include "graph/graph_writer.h"
#include "logon/logon_list.h"
#include "logon/yesterday_date.h"
#include "platform/clock.h"
#include "platform/file_names.h"
#include "settings/settings_file.h"
#include "textio/output_channel.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {

std::string logonListName(const Settings& settings, const YesterdayDate& date) {
  return pathOnDrive(settings.drive, settings.logsPath) + "\\" + date.logKey() + ".lol";
}

void runGraph(OutputChannel& console, const Clock& clock) {
  const MonthLengths months = kCommonYearMonthLengths;
  const Settings settings = readSettings(console);
  const YesterdayDate yesterday = computeYesterday(console, months, clock.today());
  const LogonTable table = readLogonList(console, logonListName(settings, yesterday));
  const ElementColours colours = buildElementColours(settings);
  const SlotChart chart = fillSlots(table);
  const DailyTotals totals = computeTotals(table);
  OutputChannel graph = openForWriting(settings.outputPath);
  writeGraph(console, graph, GraphContent{colours, yesterday, chart, totals});
  graph.close();
}

}  // namespace zentra
