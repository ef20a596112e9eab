// End to end: what the built program makes of its command line.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/run_mode.h"
#include "platform/manual_page.h"
#include "testing/scratch_board.h"

namespace zentra {
namespace {

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithoutTouchingTheBoard) {
  ScratchBoard board;
  RunResult version = board.run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.console, "zentra " ZENTRA_PROJECT_VERSION "\n");

  RunResult help = board.run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.console.find("zentra /"), std::string::npos) << help.console;
  EXPECT_NE(help.console.find("zentra --version"), std::string::npos) << help.console;
  // Read at the 80-column console, no line may wrap.
  for (size_t start = 0, end; (end = help.console.find('\n', start)) != std::string::npos;
       start = end + 1)
    EXPECT_LE(end - start, 80u) << help.console.substr(start, end - start);
  // Typed at a Windows prompt for help, "/?" holds a "/" and runs the night.
  EXPECT_NE(help.console.find("\"zentra /?\" runs the nightly job"), std::string::npos)
      << help.console;
  // A failed night must not hold the board for ever.
  EXPECT_NE(help.console.find(std::to_string(kGraphModeHoldMs / 1000) + " seconds"),
            std::string::npos)
      << help.console;
  EXPECT_NE(help.console.find("Manual: " + std::string(manualPageLocation()) + "\n"),
            std::string::npos)
      << help.console;

  EXPECT_TRUE(std::filesystem::is_empty(board.dir()));
}

// Only the exact one-argument forms are flags, and only the exact options
// are options; the rest select a mode as they always have, and a value's
// "/" is never the night's. Set-up meets the empty standard input at its
// first question; graph mode finds no zentra.dat.
TEST(CommandLineTest, EverythingElseKeepsTheSlashRule) {
  struct Case {
    const char* args;
    const char* report;
  } cases[] = {
      {"-h", "Input past end of file"},
      {"-g", "Input past end of file"},
      {"--HELP", "Input past end of file"},
      {"'--help '", "Input past end of file"},
      {"--version x", "Input past end of file"},
      {"x --help", "Input past end of file"},
      {"/?", "File not found"},
      {"--help/", "File not found"},
      {"--version /", "File not found"},
      {"--WEEK week.asc", "Input past end of file"},
      {"--Week=x", "Input past end of file"},
      {"--weekly /", "File not found"},
      {"/ --DAY=1995-03-14", "File not found"},
      {"--week=a.asc /", "File not found"},
      {"--day 1980-01-01 --graph g.asc --week w.asc x/y", "File not found"},
      {"--week / /", "File not found"},
  };
  ScratchBoard board;
  for (const Case& c : cases) {
    RunResult result = board.run(c.args);
    EXPECT_EQ(result.status, 1) << c.args;
    EXPECT_NE(result.console.find(std::string(c.report) + " in module ZENTRA2"), std::string::npos)
        << c.args << result.console;
  }
}

// Bad use is told on one line of standard error before the console is
// touched, and nothing runs: not the night, not the set-up dialogue.
TEST(CommandLineTest, BadUseOfTheNightlyOptions) {
  const char* cases[] = {
      "/ --week",
      "/ --week=",
      "/ --week \"\"",
      "/ --week a.asc --week b.asc",
      "/ --week=a.asc --week=a.asc",
      "/ --graph",
      "/ --day",
      "/ --day 2027-02-30",
      "/ --day 2027-02-29",
      "/ --day 2027-13-01",
      "/ --day 2027-1-2",
      "/ --day 01/02/2027",
      "/ --day 20270102",
      "/ --day \" 2027-01-02\"",
      "/ --day 1979-12-31",
      "/ --day 2080-01-01",
      "/ --day 2027-01-02 --day 2027-01-03",
      "--week week.asc",
      "--week /srv/week.asc",
      "--week=/srv/week.asc",
      "--graph /x/y.asc --day 2027-01-02",
      "--day 2027-01-02",
      "-g --graph a/b",
  };
  ScratchBoard board;
  for (const char* args : cases) {
    RunResult result = board.run(args, "1995-03-15", "c\r\n\r\ny\ry");
    EXPECT_EQ(result.status, 2) << args;
    EXPECT_EQ(result.console, "") << args;
    EXPECT_TRUE(result.errors.starts_with("zentra: ")) << args << ": " << result.errors;
    EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << args << ": " << result.errors;
    EXPECT_TRUE(std::filesystem::is_empty(board.dir())) << args;
  }
}

}  // namespace
}  // namespace zentra
