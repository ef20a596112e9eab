// End to end: the built program in graph mode on a scratch board.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <regex>
#include <vector>

#include "testing/scratch_board.h"

namespace zentra {
namespace {

const std::string kTestData = std::string(ZENTRA_SOURCE_DIR) + "/src/app/testdata/";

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
    writeFile(board / "zentra.dat", lines({"c:", logsPath, output, "white", "yellow", "light cyan",
                                           "blue", "light green", "cyan", "light red", "black",
                                           "black", "black", "black", "black", "black", "black"}));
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
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(kTestData + "graph_031495.asc"));
  EXPECT_EQ(result.console, readFile(kTestData + "transcript_031495.txt"));
}

TEST_F(GraphModeTest, AnySlashSelectsGraphMode) {
  for (const char* args : {"/", "/G", "x/y", "GRAPH/", "'  /'"}) {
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
  EXPECT_EQ(readFile(board / "graph.asc"), readFile(kTestData + "graph_031495.asc"));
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

TEST_F(GraphModeTest, AVeryLongItemIsEchoedWholeAndCutLikeAShortOne) {
  std::string item = call("Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1) +
                     std::string(300000, '9') + std::string(100000, ' ') + "end";
  writeFile(board / "logs/031495.lol", "  " + item + std::string(70000, ' ') + "\r\n");
  RunResult result = board.run("/");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.console.find("\r\n\r\n" + item + "\r\n\r\ntotal logons: 1 \r\n"),
            std::string::npos);
  std::string graph = readFile(board / "graph.asc");
  EXPECT_NE(graph.find(std::string(48, '\xCD') + std::string(3, '\xB2')), std::string::npos);
  EXPECT_NE(graph.find("Messages Read            :\x01h\x01r\x01"
                       "0 5 \r\n"),
            std::string::npos);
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
      {"Input past end of file",
       [&] {
         writeFile(board / "logs/031495.lol",
                   lines({call("A", "01:00", "01:10", 10, 0, 0, 0, 0)}) + "   ");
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

TEST_F(GraphModeTest, FailuresOpeningOrWritingTheGraph) {
  std::filesystem::create_directory(board / "outdir");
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

}  // namespace
}  // namespace zentra
