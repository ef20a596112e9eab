#include "settings/setup_dialogue.h"

#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "console/console_reply.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "platform/keyboard.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "textio/output_channel.h"
#include "textio/text_ops.h"

namespace zentra {
namespace {

// Code page 437's right-pointing double angle quotation mark marks where
// a reply or an example goes.
constexpr std::string_view kMarker = "\xAF";
constexpr std::string_view kDrivePrompt = " \xAF ";
constexpr std::string_view kOutputPrompt = "\xAF ";

// The longest name shown, "light magenta", has 13 letters, so two blanks still part it from the
// next column.
constexpr int kNameColumnWidth = 15;

// One row sets one half of one part. A row without a fixed default must stand below the row that
// sets the same half of its `defaultFrom`, or it would offer an empty name.
struct ColourQuestion {
  GraphElement element;
  ColourHalf half;
  const char* before;
  /// The default: the fixed name where there is one, else the current
  /// name of the same half of `defaultFrom`, so the defaults chain.
  GraphElement defaultFrom;
  // Null means the default is chained. The two Label1 rows have a name here because no answer
  // comes before them, and their `defaultFrom` is then not read.
  const char* fixedDefault;
};

using E = GraphElement;
constexpr ColourHalf kFore = ColourHalf::foreground;
constexpr ColourHalf kBack = ColourHalf::background;

// The missing blank after "is:" in the fourth question is how operators
// have always seen it.
constexpr ColourQuestion kColourQuestions[] = {
    {E::Label1, kFore, "Label Color 1 (default is: ", E::Label1, "white"},
    {E::Label1, kBack, "Label 1 background (default is: ", E::Label1, "black"},
    {E::Label2, kFore, "Label Color 2 (default is: ", E::Label1, nullptr},
    {E::Label2, kBack, "Label 2 background (default is:", E::Label1, nullptr},
    {E::TimeLine, kFore, "Time Line Color (default is: ", E::Label2, nullptr},
    {E::TimeLine, kBack, "Time Line Background (default is: ", E::Label2, nullptr},
    {E::Grid, kFore, "Grid Color (default is: ", E::TimeLine, nullptr},
    {E::Grid, kBack, "Grid Background (default is: ", E::TimeLine, nullptr},
    {E::UsageData, kFore, "Usage Data Color (default is: ", E::Grid, nullptr},
    {E::UsageData, kBack, "Usage Data Background (default is: ", E::Grid, nullptr},
    {E::Stats1, kFore, "Stats Color 1 (default is: ", E::Label1, nullptr},
    {E::Stats1, kBack, "Stats 1 Background (default is: ", E::Label1, nullptr},
    {E::Stats2, kFore, "Stats Color 2 (default is: ", E::Label2, nullptr},
    {E::Stats2, kBack, "Stats 2 Background (default is: ", E::Label2, nullptr},
};

void printLine(OutputChannel& console, std::string_view text) {
  console.printText(text);
  console.endLine();
}

/// Names in columns of 15, the whole line cut to `width`.
std::string nameColumns(std::span<const std::string_view> names, size_t width) {
  std::string line;
  for (std::string_view name : names)
    line += fitToWidth(name, kNameColumnWidth);
  return fitToWidth(line, width);
}

// Takes a single key without waiting for Enter. Either case of Y confirms; any other key, Enter
// included, counts as a no and repeats the stage.
bool confirmed(Keyboard& keyboard) {
  return upperCase(readKey(keyboard)) == "Y";
}

void askLogsDirectory(OutputChannel& console, Keyboard& keyboard, Settings& settings) {
  do {
    console.clearConsole();
    printLine(console, "ZENTRA version " ZENTRA_SHOWN_VERSION);
    console.endLine();
    printLine(console, "Enter the drive letter of your LOGS directory. (i.e., c, d, etc)");
    std::string reply = askItem(console, keyboard, kDrivePrompt, false);
    settings.drive = fitToWidth(reply, 2).substr(0, 1) + ":";
    console.ringBell();
    printLine(console, "Enter the complete path to your LOGS directory.");
    printLine(console, std::string("The default path is now ") + std::string(kMarker) +
                           kDefaultLogsPath + " on drive " + settings.drive);
    settings.logsPath = askItem(console, keyboard, "Path = ", false);
    if (settings.logsPath.empty())
      settings.logsPath = kDefaultLogsPath;
    console.endLine();
    console.ringBell();
    printLine(console, settings.drive + settings.logsPath);
    printLine(console, "Is the above line the correct path to your LOGS directory?");
  } while (!confirmed(keyboard));
}

// The reply is kept as given: the drive from the stage before is not put in front of it.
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
  for (const auto& row : kForegroundHelp)
    printLine(console, nameColumns(row, 73));
  console.endLine();
  printLine(console, "Background Colors");
  for (const auto& row : kBackgroundHelp)
    printLine(console, nameColumns(row, 50));
  console.endLine();
  console.ringBell();
}

void askColours(OutputChannel& console, Keyboard& keyboard, Settings& settings) {
  for (const ColourQuestion& question : kColourQuestions) {
    // A red Time Line background becomes the default for Grid and, through Grid, for Usage Data,
    // while both Stats rows go back to the labels.
    std::string fallback = question.fixedDefault
                               ? std::string(question.fixedDefault)
                               : settings.colourNames[question.defaultFrom][question.half];
    // One item, so that a long default moves the whole question, not the
    // tail of it, onto the next line.
    console.printText(question.before + fallback + ") :");
    // The question is already printed, so the prompt is empty and `true` adds the "? ". After an
    // ill-formed reply just that "? " comes again.
    std::string reply = askItem(console, keyboard, "", true);
    // The default is stored under its own name, not as a blank, because rows further down may take
    // theirs from this one.
    settings.colourNames[question.element][question.half] = reply.empty() ? fallback : reply;
  }
}

// Started by a double-click, set-up has run in the directory of zentra.exe,
// which is seldom the board's, and its window would close before anyone
// read where the file went.
void sayWhereItWasStored(OutputChannel& console, Keyboard& keyboard) {
  const std::string stored = fullName(workingDirectory(), kSettingsFileName);
  printLine(console, "");
  printLine(console, "zentra.dat was stored in " + cp437TextFromUtf8(stored));
  printLine(console, "It belongs in the board's directory: move it there, or run zentra");
  printLine(console, "from there.");
  console.writeRaw("Hit any key to close this window");
  for (Key key = keyboard.nextKey(); key.kind == Key::Kind::other || key.kind == Key::Kind::resize;)
    key = keyboard.nextKey();
  console.endLine();
}

}  // namespace

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be local to its source file.
const size_t kColourQuestionCount = std::size(kColourQuestions);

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
  printLine(console, std::string("Data recorded in ") + kSettingsFileName);
  printLine(console, "Any color assignment errors will result in White on Black");
  if (keyboard.windowIsItsOwn())
    sayWhereItWasStored(console, keyboard);
}

}  // namespace zentra
