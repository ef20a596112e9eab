#include "settings/setup_dialogue.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "textio/console_reply.h"
#include "textio/output_channel.h"
#include "textio/text_ops.h"

namespace zentra {
namespace {

// Code page 437's right-pointing double angle quotation mark marks where
// a reply or an example goes.
constexpr std::string_view kMarker = "\xAF";
constexpr std::string_view kDrivePrompt = " \xAF ";
constexpr std::string_view kOutputPrompt = "\xAF ";

constexpr int kNameColumnWidth = 15;

struct ColourQuestion {
  const char* before;
  /// The entry whose current value is the default; -1 for a fixed one.
  int defaultEntry;
  const char* fixedDefault;
  /// The entry the reply is stored in.
  int entry;
};

// Entries count from 0 here: 0-6 the foregrounds, 7-13 the backgrounds.
// The missing blank after "is:" in the fourth question is how operators
// have always seen it.
constexpr ColourQuestion kColourQuestions[] = {
    {"Label Color 1 (default is: ", -1, "white", 0},
    {"Label 1 background (default is: ", -1, "black", 7},
    {"Label Color 2 (default is: ", 0, nullptr, 1},
    {"Label 2 background (default is:", 7, nullptr, 8},
    {"Time Line Color (default is: ", 1, nullptr, 2},
    {"Time Line Background (default is: ", 8, nullptr, 9},
    {"Grid Color (default is: ", 2, nullptr, 3},
    {"Grid Background (default is: ", 9, nullptr, 10},
    {"Usage Data Color (default is: ", 3, nullptr, 4},
    {"Usage Data Background (default is: ", 10, nullptr, 11},
    {"Stats Color 1 (default is: ", 0, nullptr, 5},
    {"Stats 1 Background (default is: ", 7, nullptr, 12},
    {"Stats Color 2 (default is: ", 1, nullptr, 6},
    {"Stats 2 Background (default is: ", 8, nullptr, 13},
};

void printLine(OutputChannel& console, std::string_view text) {
  console.printText(text);
  console.endLine();
}

/// Names in columns of 15, the whole line cut to `width`.
std::string nameColumns(std::initializer_list<std::string_view> names, size_t width) {
  std::string line;
  for (std::string_view name : names)
    line += fitToWidth(name, kNameColumnWidth);
  return fitToWidth(line, width);
}

bool confirmed(Keyboard& keyboard) {
  return upperCase(readKey(keyboard)) == "Y";
}

void askLogsDirectory(OutputChannel& console, Keyboard& keyboard, Settings& settings) {
  do {
    console.clearConsole();
    printLine(console, "ZENTRA version 2.0");
    console.endLine();
    printLine(console, "Enter the drive letter of your LOGS directory. (i.e., c, d, etc)");
    std::string reply = askItem(console, keyboard, kDrivePrompt, false);
    settings.drive = fitToWidth(reply, 2).substr(0, 1) + ":";
    console.ringBell();
    printLine(console, "Enter the complete path to your LOGS directory.");
    printLine(console, std::string("The default path is now ") + std::string(kMarker) +
                           "\\sbbs\\data\\logs on drive " + settings.drive);
    settings.logsPath = askItem(console, keyboard, "Path = ", false);
    if (settings.logsPath.empty())
      settings.logsPath = kDefaultLogsPath;
    console.endLine();
    console.ringBell();
    printLine(console, settings.drive + settings.logsPath);
    printLine(console, "Is the above line the correct path to your LOGS directory?");
  } while (!confirmed(keyboard));
}

void askOutputFile(OutputChannel& console, Keyboard& keyboard, Settings& settings) {
  do {
    console.endLine();
    printLine(console, "The default output file is GRAPH.ASC and is placed");
    printLine(console, "in the working directory. If you would like to rename");
    printLine(console, "the complete path and file name then enter it below.");
    console.endLine();
    printLine(console,
              std::string("Example:") + std::string(kMarker) + " d:\\sbbs\\text\\menu\\logon2.asc");
    printLine(console, "Entering nothing will default the output to GRAPH.ASC.");
    settings.outputPath = askItem(console, keyboard, kOutputPrompt, false);
    if (settings.outputPath.empty())
      settings.outputPath = kDefaultOutputPath;
    console.endLine();
    console.ringBell();
    printLine(console, settings.outputPath);
    printLine(console, "Is the above output destination correct?");
  } while (!confirmed(keyboard));
}

void showColourNames(OutputChannel& console) {
  console.endLine();
  printLine(console, "Available colors (must be entered as shown)");
  console.endLine();
  printLine(console, "Foreground Colors");
  printLine(console, nameColumns({"black", "red", "magenta", "light blue", "light magenta"}, 73));
  printLine(console, nameColumns({"green", "brown", "light green", "yellow", "cyan"}, 73));
  printLine(console, nameColumns({"white", "light cyan", "white", "grey", "light red"}, 73));
  console.endLine();
  printLine(console, "Background Colors");
  printLine(console, nameColumns({"black", "red", "magenta", "green"}, 50));
  printLine(console, nameColumns({"brown", "yellow", "cyan", "white"}, 50));
  console.endLine();
  console.ringBell();
}

void askColours(OutputChannel& console, Keyboard& keyboard, Settings& settings) {
  for (const ColourQuestion& question : kColourQuestions) {
    std::string fallback = question.defaultEntry < 0 ? std::string(question.fixedDefault)
                                                     : settings.colourNames[question.defaultEntry];
    // One item, so that a long default moves the whole question, not the
    // tail of it, onto the next line.
    console.printText(question.before + fallback + ") :");
    std::string reply = askItem(console, keyboard, "", true);
    settings.colourNames[question.entry] = reply.empty() ? fallback : reply;
  }
}

}  // namespace

void runSetup(OutputChannel& console, Keyboard& keyboard) {
  // Raw from the first question to the last, so keys typed ahead between
  // them wait unechoed and unedited by the terminal for the reply they
  // belong to.
  RawModeScope raw(keyboard);
  Settings settings;
  askLogsDirectory(console, keyboard, settings);
  askOutputFile(console, keyboard, settings);
  showColourNames(console);
  askColours(console, keyboard, settings);
  writeSettings(settings);
  console.ringBell();
  printLine(console, "Data recorded in zentra.dat");
  printLine(console, "Any color assignment errors will result in White on Black");
}

}  // namespace zentra
