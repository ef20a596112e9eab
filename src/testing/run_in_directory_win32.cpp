#include <cstdlib>
#include <fstream>
#include <string>

#include "testing/run_in_directory.h"

namespace zentra {

// Under wine a program started from a Windows program gets the Unix
// environment of wine itself, not the one its parent sets, so the fake
// clock, preloaded for the whole test run, reads its moment from a file in
// the directory where each program starts (FAKETIME_TIMESTAMP_FILE).
// The tests themselves run under the emulator, so the runner is not needed.
// Windows gives a child no file-size limit: scripts/windows-check.sh sets
// one on the whole test run, which wine's processes inherit.
int runInDirectory(const std::filesystem::path& dir, const std::string& /*runner*/,
                   const std::string& binary, const std::string& args, const std::string& moment,
                   const std::string& /*library*/, bool errorsWithOutput, uint64_t /*outputCap*/) {
  std::ofstream(dir / ".faketime") << "@" << moment << "\n";
  std::string program = std::filesystem::absolute(binary).make_preferred().string();
  std::string command = "cd /d \"" + dir.string() + "\" && \"" + program + "\" " + args +
                        " <.stdin >.stdout " + (errorsWithOutput ? "2>&1" : "2>.stderr");
  return std::system(command.c_str());
}

}  // namespace zentra
