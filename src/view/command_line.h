#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zentra::view {

enum class ColourChoice {
  kAuto,  // colours when standard output is a terminal
  kAlways,
  kNever,
};

/// What the command line asks for.
struct ViewOptions {
  std::string path;
  bool html = false;
  ColourChoice colour = ColourChoice::kAuto;
  bool help = false;
};

/// The options, or in `error` why the command line cannot be followed
/// (empty when it can).
struct ParsedCommandLine {
  ViewOptions options;
  std::string error;
};

/// Reads the arguments after the program's name: --html, --color[=WHEN]
/// (auto, always or never), --help or -h, "--" to end the options, and
/// exactly one file name, unless help is asked for.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

/// The text --help prints.
std::string usageText();

}  // namespace zentra::view
