#include "textio/board_files.h"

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

// A file dropped without close() is the failing run's: it leaves nothing.
TEST_F(OutputFileTest, TheNameShowsTheOlderFileUntilClose) {
  for (bool older : {true, false}) {
    for (bool closed : {true, false}) {
      SCOPED_TRACE(std::string(older ? "older file, " : "no older file, ") +
                   (closed ? "closed" : "dropped"));
      std::filesystem::remove(board / "graph.asc");
      std::string before = older ? "older\r\n" : "(none)";
      if (older)
        writeFile(board / "graph.asc", before);
      {
        OutputFile file(name);
        file.write("new line 1\r\n");
        file.write("new line 2\r\n");
        EXPECT_EQ(shown(), before);
        if (closed)
          file.close();
      }
      EXPECT_EQ(shown(), closed ? "new line 1\r\nnew line 2\r\n" : before);
      EXPECT_EQ(entries().size(), closed || older ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace zentra
