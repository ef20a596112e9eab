#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace zentra {

enum class RunMode { setupMode, graphMode };

/// How long a failed graph run holds the screen for a key at most: the
/// board's event waits on it, and nobody need be there.
inline constexpr int kGraphModeHoldMs = 30000;

/// The command line as the program looks at it: the arguments joined by
/// single blanks, leading blanks dropped, upper-cased, cut at the first CR
/// or NUL.
std::string commandLineText(const std::vector<std::string>& arguments);

/// Graph mode when a "/" stands anywhere in the command line.
RunMode runModeFor(std::string_view commandLine);

/// What a nightly run is asked for beyond its settings; empty where the
/// option is not given. The files are names as the shell gives them.
struct NightOptions {
  /// --week FILE: the week ending on the day drawn, written to FILE too.
  std::string weekFile;
  /// --day YYYY-MM-DD: the day drawn, instead of yesterday.
  std::optional<CalendarDate> day;
  /// --graph FILE: where the day's graph goes, instead of the settings' file.
  std::string graphFile;
};

/// The command line as the program reads it.
struct CommandLine {
  RunMode mode = RunMode::setupMode;
  NightOptions options;
  /// What makes it bad use, as one line for standard error; empty when it
  /// is sound. Bad use runs nothing.
  std::string badUse;
};

/// The years --day takes: the list's name holds two digits of the year.
inline constexpr int kFirstDrawnYear = 1980;
inline constexpr int kLastDrawnYear = 2079;

/// Takes the nightly options (exactly "--week", "--day" and "--graph", each
/// with its value in the next argument or after "="), and chooses the mode
/// by the "/" rule from the other arguments, so that a value's "/" never
/// counts. The options belong to the nightly run alone.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

/// What a Unix user's first try at a command asks for. Only a command line
/// of exactly one argument, "--help" or "--version", asks for anything;
/// every other one, "-h" and "--HELP" included, runs the mode the "/" rule
/// gives, since scripts may already call the program so.
enum class InfoRequest { none, usage, version };
InfoRequest infoRequestFor(const std::vector<std::string>& arguments);

/// The lines printed for `request`, each ended by LF as a shell expects.
std::string infoText(InfoRequest request);

}  // namespace zentra
