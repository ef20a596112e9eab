/*
 * Checks how names are joined and kept on a system with drives. Both functions work on the text
 * alone, so none of the paths has to exist.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace zentra {
namespace {

// The drive is added only when it is exactly a letter and a colon and the path has no root of its
// own. Two leading separators of either kind make such a root, so "\\/logs" stays as it is, while
// "/logs" with one becomes "c:/logs".
TEST(PathOnDriveTest, TheDriveFieldJoinsAsOnDos) {
  struct Case {
    const char* drive;
    const char* path;
    const char* joined;
  } cases[] = {
      {"c:", "\\sbbs\\data\\logs", "c:\\sbbs\\data\\logs"},
      {"D:", "logs\\031495.lol", "D:logs\\031495.lol"},
      {" :", "\\logs\\031495.lol", "\\logs\\031495.lol"},
      {"", "\\logs\\031495.lol", "\\logs\\031495.lol"},
      {"1:", "\\logs\\x.lol", "\\logs\\x.lol"},
      {"cd", "\\logs\\x.lol", "\\logs\\x.lol"},
      {"c:\\x", "\\logs\\x.lol", "\\logs\\x.lol"},
      {"c:", "C:\\BBS\\LOGS\\x.lol", "C:\\BBS\\LOGS\\x.lol"},
      {"d:", "e:x.lol", "e:x.lol"},
      {"c:", "\\\\server\\share\\logs", "\\\\server\\share\\logs"},
      {"c:", "\\\\?\\C:\\sbbs\\logs", "\\\\?\\C:\\sbbs\\logs"},
      {"c:", "//server/share/logs", "//server/share/logs"},
      {"c:", "\\/logs", "\\/logs"},
      {"c:", "/logs", "c:/logs"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(pathOnDrive(c.drive, c.path), c.joined) << c.drive << " + " << c.path;
}

TEST(PathOnDriveTest, BoardNamesAreKeptAsGiven) {
  for (const char* name :
       {"c:\\sbbs\\data\\logs\\121494.LOL", "graph.asc", "\\\\board\\share\\g.asc"})
    EXPECT_EQ(hostPath(name), name);
}

}  // namespace
}  // namespace zentra
