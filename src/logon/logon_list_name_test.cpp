#include "logon/logon_list.h"

#include <gtest/gtest.h>

#include "logon/yesterday_date.h"

namespace zentra {
namespace {

// This system has no drives: whatever the drive question stored, the list
// is looked for under the LOGS path alone, and a drive typed into the path
// is left for the file-name mapping to drop.
TEST(LogonListNameTest, TheLogsPathWithoutTheDriveField) {
  struct Case {
    const char* drive;
    const char* logsPath;
    const char* name;
  } cases[] = {
      {"c:", "\\sbbs\\data\\logs", "\\sbbs\\data\\logs\\121494.lol"},
      {" :", "\\sbbs\\data\\logs", "\\sbbs\\data\\logs\\121494.lol"},
      {"d:", "C:\\BBS\\LOGS", "C:\\BBS\\LOGS\\121494.lol"},
      {"c:", "", "\\121494.lol"},
  };
  const DrawnDay date{"12", "14", "94"};
  for (const Case& c : cases) {
    EXPECT_EQ(logonListName(c.drive, c.logsPath, date), c.name) << c.drive << c.logsPath;
  }
}

}  // namespace
}  // namespace zentra
