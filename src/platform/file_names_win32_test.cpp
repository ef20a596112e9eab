/*
 * Checks the Windows rules for putting a drive in front of a path and for making a relative name
 * whole. The functions called here work on their strings alone, so the rows need no such drive,
 * share or file to exist.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

namespace zentra {
namespace {

// The drive goes in front only when it is exactly a letter and a colon and the path has no root of
// its own. Two leading separators of either kind, even mixed as in "\/logs", count as such a root;
// a single one does not.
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

// Drive letters compare without regard to case: "c:logs\x.lol" loses its "c:" and joins "C:\BBS",
// while "d:logs\x.lol" stays as it is. A name with a root but no drive takes just the first two
// characters of the directory.
TEST(FullNameTest, ARelativeNameJoinsTheWorkingDirectory) {
  struct Case {
    const char* directory;
    const char* name;
    const char* full;
  } cases[] = {
      {"C:\\BBS\\CTRL", "zentra.dat", "C:\\BBS\\CTRL\\zentra.dat"},
      {"C:\\BBS\\CTRL", "..\\logs\\x.lol", "C:\\BBS\\CTRL\\..\\logs\\x.lol"},
      {"C:\\", "zentra.dat", "C:\\zentra.dat"},
      {"C:\\BBS", "c:\\sbbs\\logs\\x.lol", "c:\\sbbs\\logs\\x.lol"},
      {"C:\\BBS", "\\\\server\\share\\g.asc", "\\\\server\\share\\g.asc"},
      {"C:\\BBS", "\\logs\\x.lol", "C:\\logs\\x.lol"},
      {"C:\\BBS", "c:logs\\x.lol", "C:\\BBS\\logs\\x.lol"},
      {"C:\\BBS", "d:logs\\x.lol", "d:logs\\x.lol"},
      {"\\\\server\\share\\bbs", "graph.asc", "\\\\server\\share\\bbs\\graph.asc"},
      {"", "graph.asc", "graph.asc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fullName(c.directory, c.name), c.full) << c.directory << " + " << c.name;
}

// Unlike on POSIX, drive, backslashes and case all come back unchanged.
TEST(PathOnDriveTest, BoardNamesAreKeptAsGiven) {
  for (const char* name :
       {"c:\\sbbs\\data\\logs\\121494.LOL", "graph.asc", "\\\\board\\share\\g.asc"})
    EXPECT_EQ(hostPath(name), name);
}

}  // namespace
}  // namespace zentra
