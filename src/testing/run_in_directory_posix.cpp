/*
 * Runs a program through the shell in a given directory and brings its exit status back through a
 * file there.
 */
#include <cstdlib>
#include <fstream>
#include <string>

#include "testing/run_in_directory.h"

namespace zentra {
namespace {

/// Single-quotes `text` for the shell.
std::string shellQuoted(const std::string& text) {
  // A quote inside closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

int runInDirectory(const std::filesystem::path& dir, const std::string& runner,
                   const std::string& binary, const std::string& args, const std::string& moment,
                   const std::string& library, bool errorsWithOutput) {
  // The runner and args stay unquoted so that the shell splits them into words.
  std::string command =
      "cd " + shellQuoted(dir.string()) + " && FAKETIME=" + shellQuoted("@" + moment) +
      " LD_PRELOAD=" + shellQuoted(library) + " " + runner + " " + binary + " " + args +
      " <.stdin >.stdout " + (errorsWithOutput ? "2>&1" : "2>.stderr") + "; echo $? >.status";
  // The echo runs last, so a program that fails still gives 0 here.
  if (std::system(command.c_str()) != 0)
    return -1;
  int status = -1;
  std::ifstream(dir / ".status") >> status;
  return status;
}

}  // namespace zentra
