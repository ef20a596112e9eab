/*
 * Checks, on real files in a scratch board, what stands under a name while an output file is being
 * written, after it is closed or dropped, and when the name is held open or refused. The write
 * tests compare the bytes and the whole directory listing, so a leftover working file fails them
 * too. Handles standing for another program are opened before the file under test and stay open
 * through the checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/failure.h"
#include "testing/held_open.h"
#include "testing/scratch_board.h"
#include "textio/board_files.h"

namespace zentra {
namespace {

// Sorted because directory_iterator gives no set order, so that the result can be compared with an
// exact list.
std::vector<std::string> entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFileTest, TheNameShowsTheOlderFileUntilCloseAndADroppedFileLeavesIt) {
  for (bool older : {true, false}) {
    for (bool closed : {true, false}) {
      SCOPED_TRACE(std::string(older ? "older file" : "no older file") +
                   (closed ? ", closed" : ", dropped"));
      ScratchBoard board;
      std::filesystem::path graph = board / "graph.asc";
      if (older)
        writeFile(graph, "older\r\n");
      {
        // The inner block ends this object's life before the checks below, so without close() its
        // destructor alone decides what stays under the name.
        OutputFile file(graph.string());
        file.write("new\r\n");
        EXPECT_EQ(std::filesystem::exists(graph), older);
        if (older) {
          EXPECT_EQ(readFile(graph), "older\r\n");
        }
        if (closed)
          file.close();
      }
      if (closed || older) {
        EXPECT_EQ(readFile(graph), closed ? "new\r\n" : "older\r\n");
      }
      // Only a file dropped with no older one leaves the board empty; the other three cases leave
      // the single name.
      EXPECT_EQ(entries(board.dir()), closed || older ? std::vector<std::string>{"graph.asc"}
                                                      : std::vector<std::string>{});
    }
  }
}

// A board showing the graph to a caller holds it open; it then gets the new
// bytes in place.
TEST(OutputFileTest, ATargetHeldOpenIsWrittenInPlace) {
  ScratchBoard board;
  std::filesystem::path graph = board / "graph.asc";
  // These are 27 bytes against the 5 written later: a write in place that did not cut the file
  // would leave 22 old ones behind.
  writeFile(graph, "an older and longer graph\r\n");
  HeldOpen reader(graph, HeldOpen::Sharing::readAndWrite);
  ASSERT_TRUE(reader.held());
  OutputFile file(graph.string());
  file.write("new\r\n");
  file.close();
  EXPECT_EQ(readFile(graph), "new\r\n");
  // The reader was opened before the write, so finding the new bytes here shows that its own file
  // was rewritten, not replaced under the name.
  EXPECT_EQ(reader.bytes(), "new\r\n");
  EXPECT_EQ(entries(board.dir()), std::vector<std::string>{"graph.asc"});
}

TEST(FilesTest, RefusalsGiveTheMessagesOperatorsKnow) {
  ScratchBoard board;
  writeFile(board / "present.lol", "x");
  writeFile(board / "locked.asc", "x");
  std::filesystem::create_directory(board / "dir");
  HeldOpen locked(board / "locked.asc", HeldOpen::Sharing::readOnly);
  ASSERT_TRUE(locked.held());
  const std::string root = board.dir().string();
  struct Case {
    bool writing;
    std::string name;
    std::string_view message;
  } cases[] = {
      {false, root + "\\absent.lol", message::kFileNotFound},
      {false, root + "\\nodir\\x.lol", message::kPathNotFound},
      {false, root + "\\dir", message::kAccessError},
      {false, "", message::kBadFileNameOrNumber},
      {false, root + "\\a<b.lol", message::kBadFileName},
      {true, root + "\\nodir\\graph.asc", message::kPathNotFound},
      {true, root + "\\present.lol\\graph.asc", message::kPathNotFound},
      {true, root + "\\dir", message::kAccessError},
      {true, root + "\\locked.asc", message::kPermissionDenied},
      {true, root + "\\" + std::string(300, 'g'), message::kBadFileName},
      {true, "", message::kBadFileNameOrNumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // close() belongs to the attempt, so a refusal counts whether opening or closing raises it.
      if (c.writing)
        OutputFile(c.name).close();
      else
        InputFile::stream(c.name);
      ADD_FAILURE() << "opened";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), c.message);
    }
  }
}

}  // namespace
}  // namespace zentra
