#pragma once

namespace zentra {

class Clock;
class OutputChannel;
struct NightOptions;

/// Graph mode: settings, the day's date, its logon list, colours, slots,
/// totals, then the graph file, strictly in that order; with a week asked
/// for, the six earlier lists after the day's, and the week file after
/// the graph. Each step hands what it built to the later ones; any failure
/// ends the run before the next step, so a file is only replaced once its
/// content is known. The chart and the totals take the calls while the
/// list is read.
void runGraph(OutputChannel& console, const Clock& clock, const NightOptions& options);

}  // namespace zentra
