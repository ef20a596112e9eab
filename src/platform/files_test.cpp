#include "platform/files.h"

#include <gtest/gtest.h>

#include <set>

#include "testing/scratch_board.h"

namespace zentra {
namespace {

// What any system's OutputFile promises: the name shows the older file, or
// nothing, until close() has returned, and nothing else is left beside it.
class OutputFileTest : public ::testing::Test {
 protected:
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(board.dir()))
      names.insert(entry.path().filename().string());
    return names;
  }

  /// What the name shows: its bytes, or "(none)".
  std::string shown() const {
    return std::filesystem::exists(board / "graph.asc") ? readFile(board / "graph.asc") : "(none)";
  }

  ScratchBoard board;
  std::string name = board.boardPath("graph.asc");
};

TEST_F(OutputFileTest, TheNameShowsTheOlderFileUntilClose) {
  for (bool older : {true, false}) {
    SCOPED_TRACE(older ? "older file" : "no older file");
    std::filesystem::remove(board / "graph.asc");
    if (older)
      writeFile(board / "graph.asc", "older\r\n");
    OutputFile file(name);
    file.write("new line 1\r\n");
    file.write("new line 2\r\n");
    EXPECT_EQ(shown(), older ? "older\r\n" : "(none)");
    file.close();
    EXPECT_EQ(readFile(board / "graph.asc"), "new line 1\r\nnew line 2\r\n");
    EXPECT_EQ(entries(), std::set<std::string>{"graph.asc"});
  }
}

TEST_F(OutputFileTest, DroppedWithoutCloseLeavesTheOlderFileAlone) {
  for (bool older : {true, false}) {
    SCOPED_TRACE(older ? "older file" : "no older file");
    std::filesystem::remove(board / "graph.asc");
    if (older)
      writeFile(board / "graph.asc", "older\r\n");
    {
      OutputFile file(name);
      file.write("half a graph");
    }
    EXPECT_EQ(shown(), older ? "older\r\n" : "(none)");
    EXPECT_EQ(entries().size(), older ? 1u : 0u);
  }
}

}  // namespace
}  // namespace zentra
