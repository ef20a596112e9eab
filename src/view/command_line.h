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

/// What the display file becomes.
enum class OutputKind {
  terminal,
  html,
  ansiArt,
  png,
};

/// What the command line asks for.
struct ViewOptions {
  std::string path;
  OutputKind output = OutputKind::terminal;
  /// Where the output goes instead of standard output; for a PNG, its file.
  std::string outputPath;
  /// How many pixels of a PNG stand for one pixel of the font.
  int scale = 1;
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

/// The largest --scale, as far as the picture library goes.
inline constexpr int kMaxScale = 8;

/// Reads the arguments after the program's name: --html, --ans, --png FILE,
/// --scale N (1 to kMaxScale, with --png only), -o FILE (not with --png),
/// --color[=WHEN] (auto, always or never), --help or -h, --version, "--" to
/// end the options, and exactly one file name ("-" for standard input),
/// unless help or the version is asked for. --png=FILE and --scale=N are
/// taken too, and `systemHelp`, the system's own word for help (/? on
/// Windows), as --help where it is not empty.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments,
                                   std::string_view systemHelp = {});

/// The text --help prints; --png and --scale are in it only where this
/// build draws PNG pictures.
std::string usageText(bool withPng);

/// The line --version prints: the program's name and the project's version.
std::string versionText();

}  // namespace zentra::view
