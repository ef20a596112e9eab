/*
 * Turns the program's arguments into a mode with its options, or into one line saying why they are
 * bad use. readCommandLine walks the arguments once, hands each option's value to takeValue and
 * sets the rest aside; commandLineText and runModeFor then pick the mode from that rest. The first
 * fault ends the walk, leaving the mode at its default, so a caller must look at badUse before
 * anything else. infoRequestFor has to be asked first, because readCommandLine does not know
 * "--help" and would take it for set-up.
 */
#include "app/run_mode.h"

#include <algorithm>
#include <cstddef>

#include "logon/yesterday_date.h"
#include "platform/manual_page.h"
#include "textio/text_ops.h"

namespace zentra {
namespace {

// The values index the `given` flags, so they must run from 0 without gaps and stay below the
// number of entries in kOptions.
enum class Option { week, day, graph };

struct OptionName {
  Option option;
  std::string_view name;
};

constexpr OptionName kOptions[] = {
    {Option::week, "--week"},
    {Option::day, "--day"},
    {Option::graph, "--graph"},
};

/// The date of a text of exactly the form YYYY-MM-DD, digits where the
/// letters stand, of a day that exists in the years --day takes.
std::optional<CalendarDate> dateOf(std::string_view text) {
  // The length is tested first, so the fixed positions read here and below lie inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-')
    return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
  }
  // Sees digits only, at most four of them, so the sum cannot overflow.
  auto number = [text](size_t from, size_t length) {
    int value = 0;
    for (char c : text.substr(from, length))
      value = value * 10 + (c - '0');
    return value;
  };
  // Month, day, year: "1995-03-14" gives {3, 14, 1995}.
  CalendarDate date{number(5, 2), number(8, 2), number(0, 4)};
  if (date.year < kFirstDrawnYear || date.year > kLastDrawnYear || !isCalendarDate(date))
    return std::nullopt;
  return date;
}

std::string badUse(std::string_view what) {
  return "zentra: " + std::string(what) + " (see zentra --help)";
}

/// Files `value` as `option`'s; the reason it is bad use, or empty.
std::string takeValue(CommandLine& line, const OptionName& option, std::string_view value,
                      std::vector<bool>& given) {
  std::string name(option.name);
  // A repeat is refused even when both values are equal.
  if (given[static_cast<size_t>(option.option)])
    return badUse(name + " is given twice");
  given[static_cast<size_t>(option.option)] = true;
  // Reached by "--week=" and by an empty next argument. An empty file name later means that the
  // option was not given, so it must not get through as a value.
  if (value.empty())
    return badUse(name + " needs a value");
  switch (option.option) {
    case Option::week:
      line.options.weekFile = value;
      break;
    case Option::graph:
      line.options.graphFile = value;
      break;
    case Option::day:
      line.options.day = dateOf(value);
      if (!line.options.day)
        return badUse(name + " " + std::string(value) + ": not a day YYYY-MM-DD from " +
                      std::to_string(kFirstDrawnYear) + " to " + std::to_string(kLastDrawnYear));
      break;
  }
  return {};
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> others;
  std::vector<bool> given(std::size(kOptions), false);
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The name must match whole or be followed by "=", so "--weekly" is no option and joins the
    // others.
    auto option = std::find_if(std::begin(kOptions), std::end(kOptions), [&](const OptionName& o) {
      return argument == o.name || argument.starts_with(std::string(o.name) + "=");
    });
    if (option == std::end(kOptions)) {
      others.push_back(argument);
      continue;
    }
    std::string value;
    if (argument.size() > option->name.size()) {
      // Skips the name and its "=": for "--week=a.asc" that is 7 characters, leaving "a.asc". For
      // "--week=" it leaves an empty value, which takeValue refuses.
      value = argument.substr(option->name.size() + 1);
    } else if (i + 1 < arguments.size()) {
      // Stepping `i` keeps the value out of `others`. Whatever stands next is taken, even another
      // option's name.
      value = arguments[++i];
    } else {
      line.badUse = badUse(std::string(option->name) + " needs a value");
      return line;
    }
    line.badUse = takeValue(line, *option, value, given);
    if (!line.badUse.empty())
      return line;
  }
  // In "--week / /" the first "/" is the file and the second, left in `others`, selects graph
  // mode.
  line.mode = runModeFor(commandLineText(others));
  if (line.mode == RunMode::setupMode && std::find(given.begin(), given.end(), true) != given.end())
    line.badUse = badUse("--week, --day and --graph belong to the nightly run, with a \"/\"");
  return line;
}

std::string commandLineText(const std::vector<std::string>& arguments) {
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0)
      joined += ' ';
    joined += arguments[i];
  }
  size_t start = joined.find_first_not_of(' ');
  if (start == std::string::npos)
    return {};
  std::string text = joined.substr(start);
  // The explicit length 2 keeps the NUL in the search set. The cut comes after joining, so a CR in
  // one argument also drops the arguments behind it.
  text = text.substr(0, text.find_first_of(std::string_view("\r\0", 2)));
  return upperCase(text);
}

InfoRequest infoRequestFor(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1)
    return InfoRequest::none;
  if (arguments[0] == "--help")
    return InfoRequest::usage;
  if (arguments[0] == "--version")
    return InfoRequest::version;
  return InfoRequest::none;
}

std::string infoText(InfoRequest request) {
  switch (request) {
    case InfoRequest::usage:
      return "Usage: zentra            set-up: ask for the settings, store them in zentra.dat\n"
             "       zentra /          graph mode: write yesterday's graph as zentra.dat says\n"
             "         --week FILE       and the week ending on the day drawn, into FILE\n"
             "         --day YYYY-MM-DD  that day instead of yesterday, as the night after it\n"
             "         --graph FILE      the day's graph into FILE, not the settings' file\n"
             "         (a FILE is a path from the working directory, as the shell gives\n"
             "         it; --week=FILE is --week FILE)\n"
             "       zentra --version  print the version\n"
             "A \"/\" anywhere in the arguments means graph mode, so on Windows\n"
             "\"zentra /?\" runs the nightly job too.\n"
             "A failure at a terminal waits for a key: in graph mode " +
             std::to_string(kGraphModeHoldMs / 1000) +
             " seconds at most,\n"
             "and not at all in a background job.\n"
             "Manual: " +
             std::string(manualPageLocation()) + "\n";
    case InfoRequest::version:
      return "zentra " ZENTRA_VERSION "\n";
    case InfoRequest::none:
      break;
  }
  return {};
}

RunMode runModeFor(std::string_view commandLine) {
  return commandLine.find('/') == std::string_view::npos ? RunMode::setupMode : RunMode::graphMode;
}

}  // namespace zentra
