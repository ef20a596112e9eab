// End to end: the built program in set-up mode, its keys piped in.

#include "settings/setup_dialogue.h"

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "console/console_device.h"
#include "settings/settings_file.h"
#include "testing/recording_console.h"
#include "testing/scratch_board.h"
#include "testing/scripted_keyboard.h"
#include "testing/string_source.h"

namespace zentra {
namespace {

// Ends every value with CR LF, the last one too, so joined results can be set end to end. It
// serves for console text as well as for settings files, since both are expected with CR LF line
// ends.
std::string lines(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values)
    text += v + "\r\n";
  return text;
}

// A count of zero or less gives an empty string.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i)
    all += text;
  return all;
}

// The order is that of the file, not of the questions: drive, path and output, then seven
// foregrounds, then seven backgrounds. The dialogue asks for foreground and background in turn.
const std::string kSampleFile =
    lines({"c:", "\\sbbs\\data\\logs", "graph.asc", "white", "white", "white", "white", "white",
           "white", "white", "black", "black", "black", "black", "black", "black", "black"});

// What the console shows for the reply c and Enter for everything else.
const std::string kLogsStage = lines({
    "ZENTRA version 2.0",
    "",
    "Enter the drive letter of your LOGS directory. (i.e., c, d, etc)",
    " \xAF c",
    "\aEnter the complete path to your LOGS directory.",
    "The default path is now \xAF\\sbbs\\data\\logs on drive c:",
    "Path = ",
    "",
    "\ac:\\sbbs\\data\\logs",
    "Is the above line the correct path to your LOGS directory?",
});
// It follows straight on the last line of the stage before, because the key that confirms is read
// without being shown. The bell stands in front of the repeated file name because it rings just
// before that line is printed.
const std::string kOutputStage = lines({
    "",
    "The default output file is GRAPH.ASC and is placed",
    "in the working directory. If you would like to rename",
    "the complete path and file name then enter it below.",
    "",
    "Example:\xAF d:\\sbbs\\text\\menu\\logon2.asc",
    "Entering nothing will default the output to GRAPH.ASC.",
    "\xAF ",
    "",
    "\agraph.asc",
    "Is the above output destination correct?",
});
// The trailing blanks count. Names are padded to 15 and the line is then cut, to 73 for
// foregrounds, which leaves 73 - 60 = 13 for the fifth name, so "cyan" keeps nine blanks.
// Backgrounds are cut to 50, which leaves five for the fourth name, just enough for "green" and
// "white".
const std::string kColourHelp = lines({
    "",
    "Available colors (must be entered as shown)",
    "",
    "Foreground Colors",
    "black          red            magenta        light blue     light magenta",
    "green          brown          light green    yellow         cyan         ",
    "white          light cyan     blue           grey           light red    ",
    "",
    "Background Colors",
    "black          red            magenta        green",
    "brown          blue           cyan           white",
    "",
});
// The leading bell is the one that ends the colour help. With Enter for every reply, all defaults
// lead back to the fixed white and black of the first two questions.
const std::string kColourQuestions = "\a" + lines({
                                                "Label Color 1 (default is: white) :? ",
                                                "Label 1 background (default is: black) :? ",
                                                "Label Color 2 (default is: white) :? ",
                                                "Label 2 background (default is:black) :? ",
                                                "Time Line Color (default is: white) :? ",
                                                "Time Line Background (default is: black) :? ",
                                                "Grid Color (default is: white) :? ",
                                                "Grid Background (default is: black) :? ",
                                                "Usage Data Color (default is: white) :? ",
                                                "Usage Data Background (default is: black) :? ",
                                                "Stats Color 1 (default is: white) :? ",
                                                "Stats 1 Background (default is: black) :? ",
                                                "Stats Color 2 (default is: white) :? ",
                                                "Stats 2 Background (default is: black) :? ",
                                            });
// This bell rings after the file has been written, so a run that shows this text has got past the
// storing.
const std::string kClosing =
    "\a" + lines({"Data recorded in zentra.dat",
                  "Any color assignment errors will result in White on Black"});

/// Keys for a whole run: the drive, the path, the output file and the
/// colours, each ended by CR, with both confirmations given.
std::string keysFor(const std::string& drive, const std::string& path, const std::string& output,
                    std::vector<std::string> colours = {}) {
  // Colours left out become empty replies, which take their defaults: a list of two is filled up
  // with twelve empty ones. A list longer than the number of questions would be cut.
  colours.resize(kColourQuestionCount);
  // The y after a CR is a single key with no CR of its own; one added there would answer the next
  // question. For "c" and two empty replies this gives c CR, CR y, CR y, and then the colours.
  std::string keys = drive + "\r" + path + "\ry" + output + "\ry";
  for (const std::string& colour : colours)
    keys += colour + "\r";
  return keys;
}

/// A settings file read back as graph mode reads it.
Settings storedSettings(const std::string& file) {
  // Takes the same path as readSettings from the bytes on, so quotes come off and the drive is
  // fitted to two characters, but no file is opened and nothing is announced.
  return parseSettings(stringSource(file));
}

// Googletest builds a new fixture for each test, so a zentra.dat stored by one test is not on the
// board of the next.
class SetupDialogueTest : public ::testing::Test {
 protected:
  // The empty first argument is what starts set-up here; the graph run further down passes "/"
  // instead.
  RunResult setup(const std::string& keys) { return board.run("", "1995-03-15", keys); }
  std::string settingsFile() const { return readFile(board / "zentra.dat"); }

  ScratchBoard board;
};

TEST_F(SetupDialogueTest, DefaultsWriteTheSampleFile) {
  RunResult result = setup(keysFor("c", "", ""));
  EXPECT_EQ(result.status, 0);
  // The whole console is compared, so the stages must come in this order with nothing between
  // them.
  EXPECT_EQ(result.console, kLogsStage + kOutputStage + kColourHelp + kColourQuestions + kClosing);
  EXPECT_EQ(settingsFile(), kSampleFile);
}

// After a confirming key, the CR of its line is the next reply.
TEST_F(SetupDialogueTest, KeysWithCrLfLineEndsGiveTheSameRun) {
  // One line end fewer than there are colours, because the CR LF after the second y already
  // answers the first colour question. The one after the first y likewise takes the default output
  // file.
  RunResult result = setup("c\r\n\r\ny\r\ny\r\n" + repeated("\r\n", kColourQuestionCount - 1));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.console, kLogsStage + kOutputStage + kColourHelp + kColourQuestions + kClosing);
  EXPECT_EQ(settingsFile(), kSampleFile);
}

TEST_F(SetupDialogueTest, EachConfirmationLoopsBackToItsOwnStage) {
  // The first round gives d and \x and is refused with n; the second gives c and the default path.
  // The output file is then refused once with N, so that a capital is tried too, before out.asc is
  // accepted.
  RunResult result = setup(
      "d\r\\x\rn"
      "c\r\ry"
      "\rN"
      "out.asc\ry" +
      repeated("\r", kColourQuestionCount));
  EXPECT_EQ(result.status, 0);
  // The first refusal starts again at the clear (nothing, on a pipe).
  std::string firstLogs = lines(
      {"Path = \\x", "", "\ad:\\x", "Is the above line the correct path to your LOGS directory?"});
  // The text after the accepted LOGS stage runs from one output stage directly into the next,
  // which shows that refusing the output file does not ask for the LOGS directory again.
  EXPECT_NE(result.console.find(firstLogs + kLogsStage + kOutputStage + "\r\nThe default output"),
            std::string::npos)
      << result.console;
  EXPECT_NE(result.console.find("\xAF out.asc\r\n\r\n\aout.asc\r\n"), std::string::npos);
  Settings stored = storedSettings(settingsFile());
  // The last round counts: neither d nor \x survives, and the empty second path gives the default
  // rather than the path refused before.
  EXPECT_EQ(stored.drive, "c:");
  EXPECT_EQ(stored.logsPath, "\\sbbs\\data\\logs");
  EXPECT_EQ(stored.outputPath, "out.asc");
}

TEST_F(SetupDialogueTest, ColourDefaultsChainFromEarlierAnswers) {
  // The replies are in question order, foreground before background, so the sixth, "red", is the
  // background of the time line. Grid takes its default from there and usage data from the grid,
  // while both stats parts go back to the labels and stay blue.
  RunResult result = setup(keysFor("c", "", "", {"yellow", "blue", "", "", "", "red"}));
  EXPECT_EQ(result.status, 0);
  for (const char* question : {
           "Label Color 2 (default is: yellow) :? \r\n",
           "Label 2 background (default is:blue) :? \r\n",
           "Time Line Color (default is: yellow) :? \r\n",
           "Time Line Background (default is: blue) :? red\r\n",
           "Grid Background (default is: red) :? \r\n",
           "Usage Data Background (default is: red) :? \r\n",
           "Stats Color 1 (default is: yellow) :? \r\n",
           "Stats 1 Background (default is: blue) :? \r\n",
           "Stats Color 2 (default is: yellow) :? \r\n",
           "Stats 2 Background (default is: blue) :? \r\n",
       }) {
    EXPECT_NE(result.console.find(question), std::string::npos) << question;
  }
  Settings stored = storedSettings(settingsFile());
  struct Stored {
    GraphElement element;
    ColourPair names;
  } wanted[] = {
      {GraphElement::Label1, {"yellow", "blue"}},   {GraphElement::Label2, {"yellow", "blue"}},
      {GraphElement::TimeLine, {"yellow", "red"}},  {GraphElement::Grid, {"yellow", "red"}},
      {GraphElement::UsageData, {"yellow", "red"}}, {GraphElement::Stats1, {"yellow", "blue"}},
      {GraphElement::Stats2, {"yellow", "blue"}},
  };
  // The stored names must agree with the defaults shown above: an empty reply stores the default's
  // name, not an empty value that would be resolved later.
  for (const Stored& w : wanted) {
    EXPECT_EQ(stored.colourNames[w.element].foreground, w.names.foreground);
    EXPECT_EQ(stored.colourNames[w.element].background, w.names.background);
  }
}

TEST_F(SetupDialogueTest, AnIllFormedReplyShowsOnlyThePromptAgain) {
  struct Case {
    // For a colour this is just the question mark and blank, because the dialogue prints the
    // question itself and hands askItem an empty prompt.
    int question;  // 0 drive, 1 path, 2 output, 3 first colour
    std::string promptAgain;
  } cases[] = {{0, " \xAF "}, {1, "Path = "}, {2, "\xAF "}, {3, "? "}};
  auto answer = [](const Settings& s, int question) {
    // The order must match the numbers in Case::question.
    const std::string answers[] = {s.drive, s.logsPath, s.outputPath,
                                   s.colourNames[GraphElement::Label1].foreground};
    return answers[question];
  };
  for (const Case& c : cases) {
    std::vector<std::string> replies = {"c", "", "", ""};
    // A comma outside quotes makes two items where one is wanted. The CR inside the string ends
    // that bad reply, and the one keysFor adds ends the z that replaces it.
    replies[c.question] = "a,b\rz";
    RunResult result = setup(keysFor(replies[0], replies[1], replies[2], {replies[3]}));
    EXPECT_EQ(result.status, 0) << c.question;
    EXPECT_NE(result.console.find("a,b\r\nRedo from start\r\n" + c.promptAgain + "z\r\n"),
              std::string::npos)
        << result.console;
    // The dialogue puts a colon after the drive letter, so a drive of z is stored as "z:".
    EXPECT_EQ(answer(storedSettings(settingsFile()), c.question), c.question == 0 ? "z:" : "z");
  }
}

TEST_F(SetupDialogueTest, ValuesThatNeedQuotesReadBackAsTyped) {
  // The typed quotes keep the comma and the edge blanks in the reply and are no part of the value.
  // The empty drive is padded to blanks, of which the first is kept, giving " :".
  RunResult result = setup(keysFor("", "\"c:\\logs, old\"", "\"  lead\"", {"\"trail  \"", "a\tb"}));
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.console.find("on drive  :\r\nPath = "), std::string::npos);
  // The drive is put in front of the path as it stands, even where the path names a drive itself.
  EXPECT_NE(result.console.find("\a :c:\\logs, old\r\n"), std::string::npos);
  EXPECT_NE(result.console.find("(default is: trail  ) :? "), std::string::npos);
  // The first two colours are every part's, a foreground and a background.
  const size_t parts = kColourQuestionCount / 2;
  std::vector<std::string> stored = {"\" :\"", "\"c:\\logs, old\"", "\"  lead\""};
  stored.insert(stored.end(), parts, "\"trail  \"");
  // A tab inside a value needs no quotes; storedForm looks for blanks and tabs at the edges.
  // "trail  " ends in a blank and so is quoted in all seven places.
  stored.insert(stored.end(), parts, "a\tb");
  std::string file = settingsFile();
  EXPECT_EQ(file, lines(stored));
  Settings values = storedSettings(file);
  EXPECT_EQ(values.drive, " :");
  EXPECT_EQ(values.logsPath, "c:\\logs, old");
  EXPECT_EQ(values.outputPath, "  lead");
  EXPECT_EQ(values.colourNames[GraphElement::Stats2].foreground, "trail  ");
  EXPECT_EQ(values.colourNames[GraphElement::Stats2].background, "a\tb");
}

TEST_F(SetupDialogueTest, InputEndingEarlyStoresNothing) {
  std::string full = keysFor("c", "", "");
  // Written as a regular expression, with the brackets and the question mark escaped, since it
  // becomes part of the pattern below.
  std::string lastQuestion = "Stats 2 Background \\(default is: black\\) :\\? ";
  struct Case {
    std::string keys;
    std::string before;  // what the console shows before the report
  } cases[] = {
      {full.substr(0, full.size() - 1), lastQuestion + "\r\n"},
      {full.substr(0, full.size() - 1) + "whi", lastQuestion + "whi\r\n"},
      {"c\r\r", "LOGS directory\\?\r\n\r\n"},
  };
  for (const Case& c : cases) {
    // An older file must be there beforehand, or a run that emptied or removed it could not be
    // told from one that left it alone.
    writeFile(board / "zentra.dat", "older settings");
    RunResult result = setup(c.keys);
    EXPECT_EQ(result.status, 1);
    // The address is matched by its form alone, four hex digits on either side of the colon. The
    // final $ demands that nothing follows the report.
    std::regex report(c.before +
                      "Input past end of file in module ZENTRA2  at address "
                      "[0-9A-F]{4}:[0-9A-F]{4}\r\n$");
    EXPECT_TRUE(std::regex_search(result.console, report)) << result.console;
    // Storing comes after the last question, so input that ends at any earlier point leaves the
    // old file as it was.
    EXPECT_EQ(settingsFile(), "older settings");
  }
}

// The worked example's board, its settings given through the dialogue.
TEST_F(SetupDialogueTest, StoredSettingsDriveAGraphRun) {
  // The colours alternate foreground and background. The empty ones leave every background at
  // black and the first label white, while the other six foregrounds are named.
  RunResult result = setup(keysFor("c", board.boardPath("logs"), "",
                                   {"", "", "yellow", "", "light cyan", "", "blue", "",
                                    "light green", "", "cyan", "", "light red", ""}));
  // An assertion, because without stored settings the graph run below would have nothing to show.
  ASSERT_EQ(result.status, 0);
  writeFile(board / "logs/031495.lol",
            lines({"Ann Example                1 28800    08:05 08:23  18  5  1  0  0  0  1",
                   "Bob Sample                 1 28800    13:40 14:02  22  2  0  0  0  0  1"}));
  EXPECT_EQ(board.run("/").status, 0);
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
}

// Started by a double-click, set-up runs wherever zentra.exe lies and its
// window closes when it ends: it says where zentra.dat went and where it
// belongs, and waits for a key. At a shell it ends as it always did.
TEST_F(SetupDialogueTest, AWindowOfItsOwnSaysWhereTheFileWentAndWaits) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // Here runSetup is called within the test's own process and writes zentra.dat by its bare name,
  // so the working directory has to be the board.
  std::filesystem::current_path(board.dir());
  for (bool ownWindow : {true, false}) {
    SCOPED_TRACE(ownWindow ? "a window of its own" : "a shell's");
    // The confirming y comes without a CR, as in the piped runs. The final x is one key more than
    // the questions need.
    std::vector<std::string> keys = {"c\r", "\r", "y", "\r", "y"};
    keys.insert(keys.end(), kColourQuestionCount, "\r");
    keys.push_back("x");
    ScriptedKeyboard keyboard = ScriptedKeyboard::terminal(keys);
    keyboard.ownWindow = ownWindow;
    RecordingConsole screen;
    OutputChannel console = consoleChannel(screen);
    runSetup(console, keyboard);
    // Taken after the run because canonical needs the file to exist. It resolves links in the
    // scratch directory's path, and make_preferred gives the separators of the platform.
    const std::string stored =
        std::filesystem::canonical(board.dir() / "zentra.dat").make_preferred().string();
    const std::string told =
        "Any color assignment errors will result in White on Black\r\n\r\n"
        "zentra.dat was stored in " +
        stored +
        "\r\nIt belongs in the board's directory: move it there, or run "
        "zentra\r\nfrom there.\r\nHit any key to close this window\r\n";
    // Comparing with ownWindow checks both ways at once: the notice must end the output in a
    // window of its own and must not at a shell.
    EXPECT_EQ(screen.bytes().ends_with(told), ownWindow) << screen.bytes();
    // The last key is what closed the window, or is left for whatever
    // comes next.
    EXPECT_EQ(keyboard.nextKey().kind == Key::Kind::endOfInput, ownWindow);
    EXPECT_EQ(readFile(board / "zentra.dat"), kSampleFile);
  }
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace zentra
