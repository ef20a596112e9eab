#include "platform/file_names.h"

#include <gtest/gtest.h>

#include "testing/scratch_board.h"

namespace zentra {
namespace {

TEST(HostPathTest, DrivesAndBackslashes) {
  struct Case {
    std::string board, host;
  } cases[] = {
      {"c:\\no-such-zentra-dir\\data\\121494.lol", "/no-such-zentra-dir/data/121494.lol"},
      {"D:relative\\x", "relative/x"},
      {" :\\x", " :/x"},
      {"1:\\x", "1:/x"},
      {"plain.asc", "plain.asc"},
      {"c:", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hostPath(c.board), c.host) << c.board;
}

TEST(HostPathTest, ComponentsMissingAsWrittenMatchOneEntryWhateverItsCase) {
  ScratchBoard board;
  writeFile(board / "Sbbs/Data/LOGS/121494.LOL", "");
  writeFile(board / "twice/a.lol", "");
  writeFile(board / "twice/A.LOL", "");
  std::string root = board.dir().string();
  struct Case {
    std::string asked, found;
  } cases[] = {
      {"/sbbs/data/logs/121494.lol", "/Sbbs/Data/LOGS/121494.LOL"},
      {"/SBBS/DATA/LOGS/new.asc", "/Sbbs/Data/LOGS/new.asc"},
      {"/twice/a.lol", "/twice/a.lol"},
      {"/twice/A.lol", "/twice/A.lol"},
      {"/missing/Sbbs", "/missing/Sbbs"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hostPath("c:" + root + c.asked), root + c.found) << c.asked;
}

}  // namespace
}  // namespace zentra
