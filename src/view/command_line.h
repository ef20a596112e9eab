#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zentra::view {

enum class ColourChoice {
  automatic,  // colours when standard output is a terminal
  always,
  never,
};

/// What the command line asks for.
struct ViewOptions {
  std::string path;
  bool html = false;
  ColourChoice colour = ColourChoice::automatic;
  bool help = false;
  bool version = false;
};

/// The options, or in `error` why the command line cannot be followed
/// (empty when it can).
struct ParsedCommandLine {
  ViewOptions options;
  std::string error;
};

/// Reads the arguments after the program's name: --html, --color[=WHEN]
/// (auto, always or never), --help or -h, --version, "--" to end the
/// options, and exactly one file name ("-" for standard input), unless help
/// or the version is asked for.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

/// The text --help prints.
std::string usageText();

/// The line --version prints: the program's name and the project's version.
std::string versionText();

}  // namespace zentra::view
