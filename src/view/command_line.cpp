/*
 * Turns the words of the command line into a ViewOptions or one error text, and builds the help
 * and version texts. parseCommandLine walks the words once and gathers what they say in a Reading.
 * The functions that apply an option answer with a string, and a non-empty one ends the walk, so
 * the first mistake met is the one reported. Rules on which options go together mostly wait for
 * combinationError, after the last word, so that the order of the options does not matter to them.
 */
#include "view/command_line.h"

#include <charconv>
#include <optional>

namespace zentra::view {

namespace {

// Only these exact words in lower case match. Anything else, the empty word of a bare "--color="
// too, gives nullopt, and the caller words the error.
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

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::optional<int> scaleFor(std::string_view word) {
  int scale = 0;
  const auto [end, problem] = std::from_chars(word.data(), word.data() + word.size(), scale);
  // from_chars stops at the first character that does not belong to the number, so the check of
  // `end` is what refuses "2x": it reads 2 and stops before the x. An empty word, or a number too
  // large for an int, is reported through `problem` instead.
  if (problem != std::errc() || end != word.data() + word.size() || scale < 1 ||
      scale > kMaxScale) {
    return std::nullopt;
  }
  return scale;
}

// Choosing a second kind of output is refused rather than letting the
// last one win: the operator asked for two things and would get one.
std::string chooseOutput(OutputKind kind, ViewOptions& options) {
  // terminal doubles as "nothing chosen yet", so a first choice passes, and so does the same
  // choice made twice.
  if (options.output != OutputKind::terminal && options.output != kind) {
    return "choose one of --html, --ans and --png";
  }
  options.output = kind;
  return {};
}

// What the options say so far, with what only their combination decides.
struct Reading {
  ViewOptions options;
  // Set by -o alone. --png fills outputPath as well, so the path cannot tell which of the two
  // named it.
  bool outputNamed = false;
  // A scale of 1 is both the default and a value one can give, so whether --scale was there is
  // kept apart from the number.
  bool scaleGiven = false;
};

// The options that take a value, given it; an error text or an empty one.
std::string applyValueOption(std::string_view option, std::string_view value, Reading& reading) {
  ViewOptions& options = reading.options;
  if (option == "--scale") {
    reading.scaleGiven = true;
    const auto scale = scaleFor(value);
    if (!scale) {
      return "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) + ", not " +
             quoted(value);
    }
    options.scale = *scale;
    return {};
  }
  // Stops an empty name from -o or --png, as in "--png=". Passed on, it would look the same as no
  // output file at all.
  if (value.empty()) {
    return std::string(option) + " needs a file name";
  }
  // The "or" keeps an earlier -o in mind when --png comes after it, so the pair is refused in
  // either order.
  reading.outputNamed = reading.outputNamed || option == "-o";
  options.outputPath = value;
  return option == "--png" ? chooseOutput(OutputKind::png, options) : std::string();
}

// Both parseCommandLine (value in the next word) and applyOption (value after "=") ask here. An
// option added here needs its own branch in applyValueOption, which takes whatever is not --scale
// for one that names a file.
bool takesValue(std::string_view option) {
  return option == "-o" || option == "--png" || option == "--scale";
}

// Returns an error text, or an empty one when `option` is known.
std::string applyOption(std::string_view option, Reading& reading) {
  ViewOptions& options = reading.options;
  if (option == "--html") {
    return chooseOutput(OutputKind::html, options);
  }
  if (option == "--ans") {
    return chooseOutput(OutputKind::ansiArt, options);
  }
  if (option == "--help" || option == "-h") {
    options.help = true;
  } else if (option == "--version") {
    options.version = true;
  } else if (option == "--color") {
    options.colour = ColourChoice::always;
  } else if (option.starts_with("--color=")) {
    // 8 is the length of "--color=", so "--color=never" leaves "never".
    auto choice = colourChoiceFor(option.substr(8));
    if (!choice) {
      return "--color takes auto, always or never, not " + quoted(option.substr(8));
    }
    options.colour = *choice;
  } else if (const size_t equals = option.find('='); equals != std::string_view::npos &&
                                                     option.starts_with("--") &&
                                                     takesValue(option.substr(0, equals))) {
    // The split is at the first "=", so "--png=a=b.png" names the file a=b.png. "-o=x" fails the
    // test for "--" and "--ans=yes" the one for takesValue; both end as unknown options.
    return applyValueOption(option.substr(0, equals), option.substr(equals + 1), reading);
  } else {
    return "unknown option " + quoted(option);
  }
  return {};
}

// What the options, each of them sound, cannot be together.
std::string combinationError(const Reading& reading, int files) {
  const ViewOptions& options = reading.options;
  if (reading.outputNamed && options.output == OutputKind::png) {
    return "--png names its own file; -o is for the other outputs";
  }
  if (reading.scaleGiven && options.output != OutputKind::png) {
    return "--scale goes with --png";
  }
  // Help and version lift only the rule on files. The two rules above still hold, so "--help
  // --scale 2" is refused.
  if (!options.help && !options.version && files != 1) {
    return files == 0 ? "no file named" : "one file at a time";
  }
  return {};
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments,
                                   std::string_view systemHelp) {
  Reading reading;
  ViewOptions& options = reading.options;
  std::string error;
  int files = 0;
  bool optionsEnded = false;
  // The walk must stop at an error, since the next option would overwrite `error` with its own
  // result.
  for (size_t at = 0; at < arguments.size() && error.empty(); ++at) {
    const std::string_view argument = arguments[at];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && !systemHelp.empty() && argument == systemHelp) {
      options.help = true;
    } else if (!optionsEnded && takesValue(argument)) {
      // ++at steps over the value, so it is not looked at as an option: "-o --html g" writes to a
      // file named --html. The test for the last word comes first and keeps ++at inside the span.
      error = at + 1 == arguments.size() ? std::string(argument) + " needs a value"
                                         : applyValueOption(argument, arguments[++at], reading);
    } else if (!optionsEnded && argument.size() > 1 && argument.starts_with('-')) {
      error = applyOption(argument, reading);
    } else {
      // A later file replaces an earlier one here; it is the count that lets combinationError
      // refuse two.
      options.path = argument;
      ++files;
    }
  }
  if (error.empty()) {
    error = combinationError(reading, files);
  }
  // On an error the options hold whatever was read up to then, so a caller must look at `error`
  // first.
  return {.options = options, .error = error};
}

std::string usageText(bool withPng) {
  // A picture names its own file, so --png has a line of its own, without -o.
  std::string text = "Usage: zentra-view [--html | --ans] [-o OUTPUT] [--color[=WHEN]] FILE\n";
  if (withPng)
    text += "       zentra-view --png PICTURE [--scale N] FILE\n";
  text +=
      "Shows a display file (attribute codes, code page 437 text) as a caller\n"
      "of the board sees it. A FILE of - is standard input.\n"
      "\n"
      "  --html          write a self-contained HTML page instead\n"
      "  --ans           write ANSI art instead: code page 437, CR LF lines and\n"
      "                  a SAUCE record, for art viewers and other boards\n";
  if (withPng) {
    // The 1 to 8 in this text is written out by hand and must change together with kMaxScale.
    text +=
        "  --png PICTURE   draw the ANSI art as a PNG picture in the file PICTURE\n"
        "                  (- for standard output), replaced whole, in the IBM PC\n"
        "                  font, 8 pixels a column, iCE colours\n"
        "  --scale N       with --png: N pixels for each pixel of the font, 1 to 8\n"
        "                  (2 for high-resolution screens)\n";
  }
  text +=
      "  -o OUTPUT       write to the file OUTPUT, replaced whole, instead of\n"
      "                  standard output (an OUTPUT of - is standard output)\n"
      "  --color[=WHEN]  colour the terminal output: auto (the default: only\n"
      "                  when standard output is a terminal), always, never\n"
      "  -h, --help      show this help and exit\n"
      "      --version   show the version and exit\n"
      "\n"
      "Examples:\n"
      "  zentra-view graph.asc\n"
      "  zentra-view --html graph.asc > graph.html\n"
      "  zentra-view --ans -o graph.ans graph.asc\n";
  if (withPng) {
    text += "  zentra-view --png graph.png --scale 2 graph.asc\n";
  }
  return text;
}

std::string versionText() {
  // ZENTRA_VERSION has to be a string literal, as it is joined to its neighbours at compile time.
  return "zentra-view " ZENTRA_VERSION "\n";
}

}  // namespace zentra::view
