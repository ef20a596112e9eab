// End to end: the built program in graph mode on a scratch board.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <regex>
#include <vector>

#include "platform/standard_streams.h"
#include "settings/setup_dialogue.h"
#include "testing/sample_settings.h"
#include "testing/scratch_board.h"

namespace zentra {
namespace {

std::string lines(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& v : values)
    text += v + "\r\n";
  return text;
}

/// A logon line as boards write it.
std::string call(std::string alias, const char* on, const char* off, int minutes, int read,
                 int posted, int uploads, int downloads) {
  alias.resize(25, ' ');
  char counters[64];
  std::snprintf(counters, sizeof counters, " %3d%3d%3d  0  0%3d%3d", minutes, read, posted, uploads,
                downloads);
  return alias + "  1 28800    " + on + " " + off + counters;
}

class GraphModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeSettings(board.boardPath("logs"), "graph.asc");
    writeFile(board / "logs/031495.lol",
              lines({call("Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1),
                     call("Bob Sample", "13:40", "14:02", 22, 2, 0, 0, 1)}));
  }

  void writeSettings(const std::string& logsPath, const std::string& output) {
    writeFile(board / "zentra.dat", sampleSettings(logsPath, output));
  }

  /// Moves the known day's list into a LOGS directory named l\u00F6gs, and
  /// gives the board's path of the directory it is in, to which a test
  /// joins that name as its settings spell it: by hand, since the test's
  /// own path type would read the bytes in a code page of its own.
  std::string listInLoegs() {
    std::filesystem::remove(board / "logs/031495.lol");
    writeFile(board.dir() / std::filesystem::path(u8"l\u00F6gs/031495.lol"),
              lines({call("Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1),
                     call("Bob Sample", "13:40", "14:02", 22, 2, 0, 0, 1)}));
    const std::string logs = board.boardPath("logs");
    return logs.substr(0, logs.size() - 4);
  }

  /// Runs a day that must fail with `message` and leave an older graph alone.
  void expectFailureBeforeGraph(const std::string& message) {
    writeFile(board / "graph.asc", "older graph");
    RunResult result = board.run("/");
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(endsWithReport(result.console, message)) << result.console;
    EXPECT_EQ(readFile(board / "graph.asc"), "older graph");
  }

  static bool endsWithReport(const std::string& console, const std::string& message) {
    std::regex report("\r\n" + message +
                      " in module ZENTRA2  at address [0-9A-F]{4}:[0-9A-F]{4}\r\n$");
    return std::regex_search(console, report);
  }

  ScratchBoard board;
};

TEST_F(GraphModeTest, WorkedExampleAndItsTranscript) {
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
  EXPECT_EQ(result.console, readFile(ZENTRA_KNOWN_DAY_TRANSCRIPT));
}

// `/?`, which a Windows user may type for help, holds a slash too, and the
// night runs.
TEST_F(GraphModeTest, AnySlashSelectsGraphMode) {
  for (const char* args : {"/", "/G", "/?", "x/y", "GRAPH/", "'  /'"}) {
    std::filesystem::remove(board / "graph.asc");
    EXPECT_EQ(board.run(args).status, 0) << args;
    EXPECT_TRUE(std::filesystem::exists(board / "graph.asc")) << args;
  }
}

TEST_F(GraphModeTest, NamesAreFoundWhateverTheirCase) {
  std::filesystem::rename(board / "logs", board / "LOGS");
  std::filesystem::rename(board / "LOGS/031495.lol", board / "LOGS/031495.LOL");
  std::filesystem::rename(board / "zentra.dat", board / "ZENTRA.DAT");
  EXPECT_EQ(board.run("/").status, 0);
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
}

TEST_F(GraphModeTest, EmptyDayStillWritesAGraph) {
  writeFile(board / "logs/031495.lol", "");
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.console.find("\r\n\r\ntotal logons: 0 \r\n"), std::string::npos);
  std::string graph = readFile(board / "graph.asc");
  EXPECT_NE(graph.find("Average Minutes Online   :\x01h\x01r\x01"
                       "0 0 \r\n"),
            std::string::npos);
  EXPECT_NE(graph.find("\x01h\x01g\x01"
                       "0" +
                       std::string(72, '\xCD') + "\r\n"),
            std::string::npos);
}

TEST_F(GraphModeTest, AVeryLongLineIsEchoedWholeAndCutLikeAShortOne) {
  std::string line = call("  Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1) +
                     std::string(300000, '9') + std::string(100000, ' ') + "end";
  writeFile(board / "logs/031495.lol", line + std::string(70000, ' ') + "\r\n");
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.console.find("\r\n\r\n" + line + "\r\n\r\ntotal logons: 1 \r\n"),
            std::string::npos);
  std::string graph = readFile(board / "graph.asc");
  EXPECT_NE(graph.find(std::string(48, '\xCD') + std::string(3, '\xB2')), std::string::npos);
  EXPECT_NE(graph.find("Messages Read            :\x01h\x01r\x01"
                       "0 5 \r\n"),
            std::string::npos);
}

/// The 144 cells of a graph file's two chart rows.
std::string chartOf(const std::string& graph) {
  std::vector<std::string> rows;
  for (size_t at = 0; at < graph.size();) {
    size_t end = graph.find("\r\n", at);
    rows.push_back(graph.substr(at, end - at));
    at = end + 2;
  }
  // Each row starts with the usage colour, three codes of two bytes.
  return rows.size() < 9 ? "" : rows[6].substr(6) + rows[8].substr(6);
}

/// A chart with the given runs of cells (numbered from 1) shaded.
struct Shaded {
  int first, last;
  char mark;
};
std::string chartWith(std::initializer_list<Shaded> runs) {
  std::string chart(144, '\xCD');
  for (const Shaded& run : runs)
    chart.replace(run.first - 1, run.last - run.first + 1, run.last - run.first + 1, run.mark);
  return chart;
}

/// The statistics of a graph file, in their order.
std::vector<int> statsOf(const std::string& graph) {
  std::vector<int> stats;
  // The value's colour, then a sign position, the digits and a blank.
  std::regex value(
      ":\x01h\x01r\x01"
      "0([ -][0-9]+) \r\n");
  for (std::sregex_iterator it(graph.begin(), graph.end(), value), end; it != end; ++it)
    stats.push_back(std::stoi((*it)[1]));
  return stats;
}

// What boards and editors write: every line that holds more than blanks
// and tabs is one call, whatever ends it and whatever it holds.
TEST_F(GraphModeTest, ListsAsBoardsAndEditorsWriteThem) {
  const std::string ann = call("Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1);
  const std::string bob = call("Bob Sample", "13:40", "14:02", 22, 2, 0, 0, 1);
  const std::string smith = call("Smith, John", "08:05", "08:23", 18, 5, 1, 0, 1);
  const std::string quoted = call("\"Doc\" Brown, \"x", "13:40", "14:02", 22, 2, 0, 0, 1);
  const std::string indented = call(" Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1);
  const std::string cy = call("Cy", "20:00", "20:09", 9, 0, 0, 0, 0);
  const std::string twoCalls = chartWith({{49, 51, '\xB2'}, {83, 85, '\xB0'}});
  // Ann's and Bob's calls are the known day's.
  const std::vector<int> twoStats = statsOf(readFile(ZENTRA_KNOWN_DAY_GRAPH));
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::string> calls;
    std::string chart;
    std::vector<int> stats;
  } cases[] = {
      {"comma alias", smith + "\r\n" + bob + "\r\n", {smith, bob}, twoCalls, twoStats},
      {"quotes in an alias", ann + "\r\n" + quoted + "\r\n", {ann, quoted}, twoCalls, twoStats},
      {"LF", ann + "\n" + bob + "\n", {ann, bob}, twoCalls, twoStats},
      {"CR", ann + "\r" + bob + "\r", {ann, bob}, twoCalls, twoStats},
      {"LF CR", ann + "\n\r" + bob + "\n\r", {ann, bob}, twoCalls, twoStats},
      {"mixed line ends",
       ann + "\r\n" + bob + "\n" + cy + "\r",
       {ann, bob, cy},
       chartWith({{49, 51, '\xB2'}, {83, 85, '\xB0'}, {121, 121, '\xB2'}}),
       {3, 16, 7, 1, 0, 2}},
      {"empty and blank lines",
       "\r\n" + ann + "\r\n\r\n   \r\n" + bob + "\r\n\r\n  \r\n   ",
       {ann, bob},
       twoCalls,
       twoStats},
      {"a tab-only line",
       ann + "\r\n\t\r\n \t \r\n" + bob + "\r\n",
       {ann, bob},
       twoCalls,
       twoStats},
      {"a leading blank", indented + "\r\n" + bob + "\r\n", {indented, bob}, twoCalls, twoStats},
      {"no final line end", ann + "\r\n" + bob, {ann, bob}, twoCalls, twoStats},
      {"0x1A in the middle",
       ann + "\r\n\x1a" + bob + "\r\n",
       {ann},
       chartWith({{49, 51, '\xB2'}}),
       {1, 18, 5, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(board / "logs/031495.lol", c.list);
    RunResult result = board.run("/");
    EXPECT_EQ(result.status, 0);
    std::string echo = "Year:         95\r\n";
    for (const std::string& line : c.calls)
      echo += "\r\n" + line + "\r\n";
    echo += "\r\ntotal logons: " + std::to_string(c.calls.size()) + " \r\n\x01l\r\n";
    EXPECT_NE(result.console.find(echo), std::string::npos) << result.console;
    std::string graph = readFile(board / "graph.asc");
    EXPECT_EQ(chartOf(graph), c.chart);
    // The figures a case names come first; the known day's pin the rest.
    std::vector<int> stats = statsOf(graph);
    stats.resize(std::min(stats.size(), c.stats.size()));
    EXPECT_EQ(stats, c.stats);
  }
}

// A settings file saved by a Unix editor, and a LOGS path typed with its
// drive or as a long-path name, give the same night as the board's own.
TEST_F(GraphModeTest, SettingsWithLfLineEndsOrADriveInThePath) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
  } cases[] = {
      {"LF line ends",
       [&] {
         std::string settings = readFile(board / "zentra.dat");
         std::erase(settings, '\r');
         writeFile(board / "zentra.dat", settings);
       }},
      {"drive in the path",
       [&] {
         // A system with drives names the board's directory with its own.
         std::string logs = board.boardPath("logs");
         writeSettings(logs[1] == ':' ? logs : "C:" + logs, "graph.asc");
       }},
      {"a long-path name, which holds its own root",
       [&] {
         // Only a system with drives has these; elsewhere this is the case above.
         std::string logs = board.boardPath("logs");
         writeSettings(logs[1] == ':' ? "\\\\?\\" + logs : "C:" + logs, "graph.asc");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.prepare();
    RunResult result = board.run("/");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
    EXPECT_EQ(result.console, readFile(ZENTRA_KNOWN_DAY_TRANSCRIPT));
  }
}

// The settings spell names in code page 437, as set-up stores a reply:
// 0x94 is ö and 0x82 is é. The system's own spelling of those letters
// finds the list and names the graph.
TEST_F(GraphModeTest, NamesWithLettersBeyondAscii) {
  writeSettings(listInLoegs() + "l\x94gs", "graph\x82.asc");
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.console, readFile(ZENTRA_KNOWN_DAY_TRANSCRIPT));
  EXPECT_EQ(readFile(board.dir() / std::filesystem::path(u8"graph\u00E9.asc")),
            readFile(ZENTRA_KNOWN_DAY_GRAPH));
  EXPECT_FALSE(std::filesystem::exists(board / "graph\x82.asc"));
}

// zentra.dat saved by Notepad, in UTF-8: with its byte-order mark the names
// are UTF-8, so a graph of a new name takes it as written; without it they
// are code page 437 first, and where that finds nothing, UTF-8.
TEST_F(GraphModeTest, ANotepadSettingsFileWithAndWithoutItsMark) {
  const std::string logs = listInLoegs() + "l\xC3\xB6gs";
  struct Case {
    const char* what;
    std::string mark;
    std::string output;
    std::u8string written;
  } cases[] = {
      {"with its mark", "\xEF\xBB\xBF", "graph\xE2\x82\xAC.asc", u8"graph\u20AC.asc"},
      {"without it", "", "graph.asc", u8"graph.asc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeSettings(logs, c.output);
    writeFile(board / "zentra.dat", c.mark + readFile(board / "zentra.dat"));
    RunResult result = board.run("/");
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(readFile(board.dir() / std::filesystem::path(c.written)),
              readFile(ZENTRA_KNOWN_DAY_GRAPH));
  }
}

// Enter at the drive question is what an operator of a system without
// drives does, and another types the drive into the path reply; the nights
// after must still find the list.
TEST_F(GraphModeTest, SetUpWithNoDriveOrADriveInThePathThenANight) {
  const std::string logs = board.boardPath("logs");
  struct Case {
    const char* what;
    std::string driveReply;
    std::string pathReply;
    std::string firstLine;
  } cases[] = {
      {"Enter at the drive question", "", logs, "\" :\"\r\n"},
      // A system with drives names the board's directory with its own.
      {"a drive in the path reply", "d", logs[1] == ':' ? logs : "C:" + logs, "d:\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(board / "zentra.dat");
    std::string keys = c.driveReply + "\r" + c.pathReply + "\ry\ry";
    keys += std::string(kColourQuestionCount, '\r');
    ASSERT_EQ(board.run("", "1995-03-15", keys).status, 0);
    const std::string stored = readFile(board / "zentra.dat");
    ASSERT_EQ(stored.substr(0, c.firstLine.size()), c.firstLine);
    ASSERT_NE(stored.find("\r\n" + c.pathReply + "\r\n"), std::string::npos) << stored;
    RunResult result = board.run("/");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.console.find("\r\ntotal logons: 2 \r\n"), std::string::npos) << result.console;
  }
}

// The echo goes out in blocks; items of every length must cross a block's
// end whole and in order.
TEST_F(GraphModeTest, AnEchoOfManyBlocksKeepsEveryItemInOrder) {
  std::string list, echo;
  for (int k = 0; k < 4000; ++k) {
    std::string item = call("Caller " + std::to_string(k), "08:05", "08:23", 18, 5, 1, 0, 1) +
                       std::string(static_cast<size_t>(k * 7919 % 211), 'x');
    list += item + "\r\n";
    echo += "\r\n" + item + "\r\n";
  }
  writeFile(board / "logs/031495.lol", list);
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.console.find(echo + "\r\ntotal logons: 4000 \r\n"), std::string::npos);
}

TEST_F(GraphModeTest, FailuresBeforeTheGraphIsOpenedLeaveAnOlderGraphAlone) {
  struct Case {
    const char* message;
    std::function<void()> prepare;
  } cases[] = {
      {"File not found", [&] { std::filesystem::remove(board / "zentra.dat"); }},
      {"Input past end of file",
       [&] {
         std::string settings = readFile(board / "zentra.dat");
         writeFile(board / "zentra.dat", settings.substr(0, settings.rfind("black")));
       }},
      {"Path not found", [&] { writeSettings(board.boardPath("missing"), "graph.asc"); }},
      {"File not found", [&] { std::filesystem::remove(board / "logs/031495.lol"); }},
      {"Path/File access error",
       [&] {
         std::filesystem::remove(board / "logs/031495.lol");
         std::filesystem::create_directory(board / "logs/031495.lol");
       }},
      {"Overflow",
       [&] {
         std::string big = call("A", "01:00", "01:10", 0, 0, 0, 0, 0);
         big.replace(53, 3, "1E9");
         writeFile(board / "logs/031495.lol", lines({big, big, big}));
       }},
  };
  for (const Case& c : cases) {
    SetUp();
    std::filesystem::remove_all(board / "logs/031495.lol");
    writeFile(board / "logs/031495.lol",
              lines({call("Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1)}));
    c.prepare();
    SCOPED_TRACE(c.message);
    expectFailureBeforeGraph(c.message);
  }
}

// A name that is a dangling link stands for its target: the graph goes
// there when its directory exists, and a missing directory is reported as
// one.
TEST_F(GraphModeTest, TheGraphThroughADanglingLink) {
  makeDirectories(board / "menus");
  std::error_code linked;
  std::filesystem::create_symlink("menus/graph.asc", board / "graph.asc", linked);
  if (linked)
    GTEST_SKIP() << "no symbolic links on this system: " << linked.message();
  EXPECT_EQ(board.run("/").status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(board / "graph.asc"));
  EXPECT_EQ(readFile(board / "menus/graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));

  std::filesystem::create_symlink("gone/graph.asc", board / "lost.asc");
  writeSettings(board.boardPath("logs"), "lost.asc");
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(endsWithReport(result.console, "Path not found")) << result.console;
  EXPECT_FALSE(std::filesystem::exists(board / "gone"));
}

// Cron mails both streams as one: the line that names the file must come
// right behind the report it explains, not ahead of the buffered console.
TEST_F(GraphModeTest, ACombinedLogHasTheReportThenTheFileItMeans) {
  std::filesystem::remove(board / "logs/031495.lol");
  RunResult apart = board.run("/");
  RunResult together = board.run("/", "1995-03-15", "", ErrorStream::withConsole);
  // The system's reason, in its own words, stands in the brackets.
  std::string named =
      "zentra: File not found: " + (board / "logs" / "031495.lol").make_preferred().string() + " (";
  EXPECT_TRUE(endsWithReport(apart.console, "File not found")) << apart.console;
  EXPECT_EQ(apart.errors.substr(0, named.size()), named);
  // Ended as the system ends lines.
  const std::string end = ")" + std::string(errorLineEnd());
  EXPECT_TRUE(apart.errors.size() > named.size() + end.size() && apart.errors.ends_with(end))
      << apart.errors;
  EXPECT_EQ(apart.errors.find('\n'), apart.errors.size() - 1) << apart.errors;
  EXPECT_EQ(together.console, apart.console + apart.errors);
}

// The line names the file where the program looked, the working directory
// in front of a relative name and nothing resolved; the report's address
// tells apart the steps that fail with the same message.
TEST_F(GraphModeTest, EachFailureNamesItsFileInFullAndHasTheAddressOfItsStep) {
  std::filesystem::create_directory(board / "logs2");
  const std::string up = "..\\" + board.dir().filename().string() + "\\logs2";
  struct Case {
    std::function<void()> prepare;
    std::string message, file;
  } cases[] = {
      {[&] { std::filesystem::remove(board / "zentra.dat"); }, "File not found", "zentra.dat"},
      {[&] { writeSettings(up, "graph.asc"); }, "File not found",
       "../" + board.dir().filename().string() + "/logs2/031495.lol"},
      {[&] { writeSettings("nologs", "graph.asc"); }, "Path not found", "nologs/031495.lol"},
      {[&] { writeSettings(board.boardPath("logs"), "nowhere\\graph.asc"); }, "Path not found",
       "nowhere/graph.asc"},
  };
  // The system's spelling of the board's directory, as it gives it.
  const std::filesystem::path directory = std::filesystem::canonical(board.dir());
  std::vector<std::string> addresses;
  for (const Case& c : cases) {
    c.prepare();
    RunResult result = board.run("/");
    std::string named =
        "zentra: " + c.message + ": " + (directory / c.file).make_preferred().string() + " (";
    EXPECT_EQ(result.errors.substr(0, named.size()), named) << result.errors;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(result.console, found,
                                  std::regex(" at address ([0-9A-F]{4}:[0-9A-F]{4})\r\n$")))
        << result.console;
    addresses.push_back(found[1]);
    writeSettings(board.boardPath("logs"), "graph.asc");
  }
  EXPECT_NE(addresses[0], addresses[1]) << "the settings file and the logon list";
  EXPECT_NE(addresses[2], addresses[3]) << "the LOGS directory and the graph's";
}

TEST_F(GraphModeTest, FailuresOpeningOrWritingTheGraph) {
  makeDirectories(board / "outdir");
  struct Case {
    std::string output;
    const char* message;
    const char* graphShown;  // what of the graph reaches the console first
  } cases[] = {
      {board.boardPath("nodir") + "\\graph.asc", "Path not found", ""},
      {"outdir", "Path/File access error", ""},
      {"", "Bad file name or number", ""},
      {"/dev/full", "Disk full", "\x01l\r\n"},
  };
  for (const Case& c : cases) {
    writeSettings(board.boardPath("logs"), c.output);
    RunResult result = board.run("/");
    EXPECT_EQ(result.status, 1) << c.output;
    std::string totalLine = "total logons: 2 \r\n";
    size_t total = result.console.find(totalLine);
    ASSERT_NE(total, std::string::npos) << c.output;
    std::string rest = result.console.substr(total + totalLine.size());
    EXPECT_EQ(rest.substr(0, std::strlen(c.graphShown)), c.graphShown) << c.output;
    EXPECT_TRUE(endsWithReport(rest.substr(std::strlen(c.graphShown)), c.message)) << rest;
  }
}

// A week whose cells are known: the known day last, and before it a call
// past midnight into a day without a list, two nodes at once, an empty
// list, a day of each shade and a day without a list.
class WeekTest : public GraphModeTest {
 protected:
  void SetUp() override {
    GraphModeTest::SetUp();
    writeFile(board / "logs/030895.lol", lines({call("Cy Night", "23:50", "00:20", 30, 1, 0, 0, 0),
                                                call("Di Day", "10:00", "10:45", 45, 3, 1, 1, 0)}));
    writeFile(board / "logs/031095.lol",
              lines({call("Ed Node1", "20:00", "20:30", 30, 0, 0, 0, 2),
                     call("Flo Node2", "20:10", "20:40", 30, 9, 2, 0, 0)}));
    writeFile(board / "logs/031195.lol", "");
    writeFile(board / "logs/031395.lol", lines({call("Gus", "06:15", "06:22", 7, 0, 0, 0, 0),
                                                call("Hal", "07:00", "07:08", 8, 0, 0, 0, 0),
                                                call("Ida", "07:30", "07:46", 16, 0, 0, 0, 0),
                                                call("Jo", "08:00", "08:23", 23, 0, 0, 0, 0)}));
  }

  /// Runs a night that must fail with `message` before the graph's first
  /// line, leaving both older files whole.
  void expectNoFileTouched(const std::string& args, const std::string& message) {
    writeFile(board / "graph.asc", "older graph");
    writeFile(board / "week.asc", "older week");
    RunResult result = board.run(args);
    EXPECT_EQ(result.status, 1) << args;
    EXPECT_TRUE(endsWithReport(result.console, message)) << args << "\n" << result.console;
    EXPECT_EQ(result.console.find("\x01l\r\n"), std::string::npos) << args;
    EXPECT_EQ(readFile(board / "graph.asc"), "older graph") << args;
    EXPECT_EQ(readFile(board / "week.asc"), "older week") << args;
  }
};

TEST_F(WeekTest, TheKnownWeekBesideTheKnownDay) {
  writeFile(board / "week.asc", "an older week, replaced whole");
  RunResult result = board.run("/ --week week.asc");
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
  const std::string week = readFile(board / "week.asc");
  EXPECT_EQ(week, readFile(ZENTRA_KNOWN_WEEK));
  // The night's transcript as it was, then the week's lines as they are.
  EXPECT_EQ(result.console, readFile(ZENTRA_KNOWN_DAY_TRANSCRIPT) + week);
  EXPECT_EQ(result.errors, "");
}

// The rows of the known week, as the levels of their cells.
TEST_F(WeekTest, CellsAndFiguresOfEachDay) {
  ASSERT_EQ(board.run("/ --week=week.asc").status, 0);
  std::vector<std::string> rows;
  const std::string week = readFile(board / "week.asc");
  for (size_t at = 0; at < week.size(); at = week.find("\r\n", at) + 2)
    rows.push_back(week.substr(at, week.find("\r\n", at) - at));
  ASSERT_EQ(rows.size(), 22u);
  auto levels = [](std::string row) {
    // Past the day's label and the usage colour, 48 cells.
    std::string cells = row.substr(6 + 10 + 6, 48), shown;
    for (char c : cells)
      shown += std::string("\xFA\xB0\xB1\xB2\xDB").find(c) == std::string::npos
                   ? '?'
                   : static_cast<char>('0' + std::string("\xFA\xB0\xB1\xB2\xDB").find(c));
    return shown;
  };
  auto figures = [](const std::string& row) { return row.substr(6 + 10 + 6 + 48 + 6); };
  const std::string none(48, '0');
  auto with = [&](std::initializer_list<std::pair<int, char>> cells) {
    std::string shown = none;
    for (auto [cell, level] : cells)
      shown[cell] = level;
    return shown;
  };
  struct Day {
    const char* label;
    std::string cells;
    const char* figures;
  } days[] = {
      {"Wed 03/08 ", with({{20, '4'}, {21, '2'}, {47, '2'}}), "      2    37 "},
      {"Thu 03/09 ", with({{0, '3'}}), "  no list"},
      {"Fri 03/10 ", with({{40, '4'}, {41, '2'}}), "      2    30 "},
      {"Sat 03/11 ", none, "      0     0 "},
      {"Sun 03/12 ", none, "  no list"},
      {"Mon 03/13 ", with({{12, '1'}, {14, '2'}, {15, '3'}, {16, '4'}}), "      4    13 "},
      {"Tue 03/14 ", with({{16, '3'}, {27, '3'}, {28, '1'}}), "      2    20 "},
  };
  for (int k = 0; k < 7; ++k) {
    const std::string& row = rows[6 + k];
    EXPECT_EQ(row.substr(6, 10), days[k].label);
    EXPECT_EQ(levels(row), days[k].cells) << days[k].label;
    EXPECT_EQ(figures(row), days[k].figures) << days[k].label;
  }
  EXPECT_EQ(statsOf(week), (std::vector<int>{10, 22, 20, 4, 1, 4}));
}

// --day draws a missed night as the night after it would have, whatever
// the clock says; --graph sends that day's graph elsewhere.
TEST_F(WeekTest, AnyDayDrawnAgain) {
  RunResult night = board.run("/ --week week.asc");
  const std::string week = readFile(board / "week.asc");
  std::filesystem::remove(board / "week.asc");
  std::filesystem::remove(board / "graph.asc");
  RunResult again = board.run("--day 1995-03-14 / --week week.asc", "2027-01-04");
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.console, night.console);
  EXPECT_EQ(readFile(board / "week.asc"), week);
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));

  std::filesystem::create_directory(board / "archive");
  writeFile(board / "graph.asc", "the board's own graph");
  RunResult archived = board.run("/ --day=1995-03-14 --graph archive/031495.asc", "2027-01-04");
  EXPECT_EQ(archived.status, 0);
  EXPECT_EQ(readFile(board / "archive/031495.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
  EXPECT_EQ(readFile(board / "graph.asc"), "the board's own graph");
  EXPECT_EQ(archived.console, readFile(ZENTRA_KNOWN_DAY_TRANSCRIPT));
  // The settings' own graph may be named too.
  EXPECT_EQ(board.run("/ --graph graph.asc").status, 0);
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(ZENTRA_KNOWN_DAY_GRAPH));
}

TEST_F(WeekTest, FailuresLeaveBothOlderFilesWhole) {
  struct Case {
    const char* args;
    const char* message;
    std::function<void()> prepare;
  } cases[] = {
      {"/ --week week.asc", "Path/File access error",
       [&] { std::filesystem::create_directory(board / "logs/031295.lol"); }},
      {"/ --week week.asc", "File not found",
       [&] { std::filesystem::remove(board / "logs/031495.lol"); }},
      {"/ --week week.asc", "Overflow",
       [&] {
         std::string big = call("A", "01:00", "01:10", 0, 0, 0, 0, 0);
         big.replace(53, 3, "1E9");
         writeFile(board / "logs/031095.lol", lines({big, big, big}));
       }},
      {"/ --week zentra.dat", "Path/File access error", [] {}},
      {"/ --week ZENTRA.DAT", "Path/File access error",
       [&] { std::filesystem::rename(board / "zentra.dat", board / "ZENTRA.DAT"); }},
      {"/ --week logs/031395.lol", "Path/File access error", [] {}},
      {"/ --week ./graph.asc", "Path/File access error", [] {}},
      {"/ --graph logs/031495.lol", "Path/File access error", [] {}},
      {"/ --graph zentra.dat --week week.asc", "Path/File access error", [] {}},
      {"/ --graph new.asc --week new.asc", "Path/File access error", [] {}},
      {"/ --week missing/week.asc", "Path not found", [] {}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare();
    expectNoFileTouched(c.args, c.message);
    std::filesystem::remove_all(board / "logs/031295.lol");
    if (std::filesystem::exists(board / "ZENTRA.DAT"))
      std::filesystem::rename(board / "ZENTRA.DAT", board / "zentra.dat");
    EXPECT_FALSE(std::filesystem::exists(board / "new.asc")) << c.args;
  }
}

// The standard-error line names the file as it was given, and why.
TEST_F(WeekTest, AFileTheNightReadsIsNamedWithItsReason) {
  RunResult result = board.run("/ --week zentra.dat");
  const std::string end(errorLineEnd());
  EXPECT_EQ(result.errors, "zentra: Path/File access error: " + (board / "zentra.dat").string() +
                               " (it is zentra.dat, which the run reads)" + end);
  result = board.run("/ --graph week.asc --week week.asc");
  EXPECT_EQ(result.errors, "zentra: Path/File access error: " + (board / "week.asc").string() +
                               " (the graph goes there)" + end);
}

}  // namespace
}  // namespace zentra
