#pragma once

namespace zentra {

class Clock;
class OutputChannel;

/// Graph mode: settings, yesterday's date, the logon list, colours, slots,
/// totals, then the graph file, strictly in that order. Each step hands
/// what it built to the later ones; any failure ends the run before the
/// next step, so a graph file is only replaced once its content is known.
/// The chart and the totals take the calls while the list is read.
void runGraph(OutputChannel& console, const Clock& clock);

}  // namespace zentra
