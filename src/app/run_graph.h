#pragma once

#include <string>

namespace zentra {

class Clock;
class OutputChannel;
struct Settings;
struct YesterdayDate;

/// The board name of yesterday's list: the LOGS path on the settings'
/// drive (see pathOnDrive), then "\", MMDDYY and ".lol".
std::string logonListName(const Settings& settings, const YesterdayDate& date);

/// Graph mode: settings, yesterday's date, the logon list, colours, slots,
/// totals, then the graph file, strictly in that order. Each step hands
/// what it built to the later ones; any failure ends the run before the
/// next step, so a graph file is only replaced once its content is known.
void runGraph(OutputChannel& console, const Clock& clock);

}  // namespace zentra
