/*
 * Checks how a POSIX system turns board names into paths and makes relative names whole. The
 * hostPath lookups run against real entries laid out in a scratch board, since the answer depends
 * on what the disk holds, while fullName works on its two strings alone. Each table row pairs an
 * input with the exact result.
 */
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/scratch_board.h"

namespace zentra {
namespace {

// These rows count on no entry matching in another case, so that only the rules on the text show.
// A space or a digit before the colon is no drive letter and stays; "c:" alone leaves one empty
// component, hence an empty path.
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

TEST(FullNameTest, ARelativeNameJoinsTheWorkingDirectoryAsItStands) {
  struct Case {
    std::string_view directory, name, full;
  } cases[] = {
      {"/sbbs/ctrl", "zentra.dat", "/sbbs/ctrl/zentra.dat"},
      {"/sbbs/ctrl", "../data/logs/121494.lol", "/sbbs/ctrl/../data/logs/121494.lol"},
      {"/sbbs/ctrl", "./graph.asc", "/sbbs/ctrl/./graph.asc"},
      {"/", "zentra.dat", "/zentra.dat"},
      {"/sbbs/ctrl", "/sbbs/text/graph.asc", "/sbbs/text/graph.asc"},
      {"", "zentra.dat", "zentra.dat"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fullName(c.directory, c.name), c.full) << c.directory << " + " << c.name;
}

// Deep enough that the first guess at its length is too short.
TEST(FullNameTest, TheWorkingDirectoryIsTheSystems) {
  // The two long names take 402 bytes with their separators, past the 256 that workingDirectory
  // tries first, so getcwd fails with ERANGE and the buffer doubles.
  ScratchBoard board;
  std::filesystem::path deep = board.dir() / std::string(200, 'd') / std::string(200, 'e');
  std::filesystem::create_directories(deep);
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(deep);
  std::string directory = workingDirectory();
  // The working directory belongs to the whole process, so it is put back before the check can
  // fail.
  std::filesystem::current_path(previous);
  EXPECT_EQ(std::filesystem::path(directory), std::filesystem::canonical(deep));
}

TEST(HostPathTest, ComponentsMissingAsWrittenMatchOneEntryWhateverItsCase) {
  ScratchBoard board;
  writeFile(board / "Sbbs/Data/LOGS/121494.LOL", "");
  // This pair needs a file system that tells case apart. "A.lol" equals neither entry and matches
  // both, so it stays as asked.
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

// Names come in code page 437 (0x94 is ö, 0x99 is Ö, 0x82 is é); this
// system spells them in UTF-8, and an older board may have kept the bytes.
TEST(HostPathTest, LettersBeyondAsciiInTheSystemsSpellingFirst) {
  ScratchBoard board;
  writeFile(board / "l\xC3\xB6gs/031495.lol", "");
  // KEPT\x94 is tried first as KEPT\xC3\xB6, which matches nothing, then as raw bytes, which match
  // this entry case-blind.
  writeFile(board / "kept\x94/031495.lol", "");
  writeFile(board / "both\xC3\xB6/x", "");
  writeFile(board / "both\x94/x", "");
  std::string root = board.dir().string();
  struct Case {
    std::string asked, found;
  } cases[] = {
      {"/l\x94gs/031495.lol", "/l\xC3\xB6gs/031495.lol"},
      {"/L\x94GS/031495.LOL", "/l\xC3\xB6gs/031495.lol"},
      {"/kept\x94/031495.lol", "/kept\x94/031495.lol"},
      {"/KEPT\x94/031495.lol", "/kept\x94/031495.lol"},
      {"/both\x94/x", "/both\xC3\xB6/x"},
      // Case-blind for ASCII letters only: Ö is not ö.
      {"/l\x99gs/031495.lol", "/l\xC3\x96gs/031495.lol"},
      {"/new\x82/graph\x82.asc", "/new\xC3\xA9/graph\xC3\xA9.asc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hostPath("c:" + root + c.asked), root + c.found) << c.asked;
}

}  // namespace
}  // namespace zentra
