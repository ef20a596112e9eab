#include "view/command_line.h"

#include <optional>

namespace zentra::view {

namespace {

std::optional<ColourChoice> colourChoiceFor(std::string_view word) {
  if (word == "auto") {
    return ColourChoice::automatic;
  }
  if (word == "always") {
    return ColourChoice::always;
  }
  if (word == "never") {
    return ColourChoice::never;
  }
  return std::nullopt;
}

// Returns an error text, or an empty one when `option` is known.
std::string applyOption(std::string_view option, ViewOptions& options) {
  if (option == "--html") {
    options.html = true;
  } else if (option == "--help" || option == "-h") {
    options.help = true;
  } else if (option == "--version") {
    options.version = true;
  } else if (option == "--color") {
    options.colour = ColourChoice::always;
  } else if (option.starts_with("--color=")) {
    auto choice = colourChoiceFor(option.substr(8));
    if (!choice) {
      return "--color takes auto, always or never, not '" + std::string(option.substr(8)) + "'";
    }
    options.colour = *choice;
  } else {
    return "unknown option '" + std::string(option) + "'";
  }
  return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  ParsedCommandLine parsed;
  int files = 0;
  bool optionsEnded = false;
  for (std::string_view argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
      parsed.error = applyOption(argument, parsed.options);
      if (!parsed.error.empty()) {
        return parsed;
      }
    } else {
      parsed.options.path = argument;
      ++files;
    }
  }
  if (!parsed.options.help && !parsed.options.version && files != 1) {
    parsed.error = files == 0 ? "no file named" : "one file at a time";
  }
  return parsed;
}

std::string usageText() {
  return "Usage: zentra-view [--html] [--color[=WHEN]] FILE\n"
         "Shows a display file (attribute codes, code page 437 text) as a caller\n"
         "of the board sees it. A FILE of - is standard input.\n"
         "\n"
         "  --html          write a self-contained HTML page instead\n"
         "  --color[=WHEN]  colour the terminal output: auto (the default: only\n"
         "                  when standard output is a terminal), always, never\n"
         "  -h, --help      show this help and exit\n"
         "      --version   show the version and exit\n"
         "\n"
         "Examples:\n"
         "  zentra-view graph.asc\n"
         "  zentra-view --html graph.asc > graph.html\n";
}

std::string versionText() {
  return "zentra-view " ZENTRA_VERSION "\n";
}

}  // namespace zentra::view
