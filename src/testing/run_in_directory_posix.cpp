#include <sys/resource.h>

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

/// The soft RLIMIT_FSIZE lowered to `cap` for as long as it lives, so that
/// the programs started meanwhile get it; the test's own limit comes back.
class FileSizeCap {
 public:
  explicit FileSizeCap(uint64_t cap) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    struct rlimit capped = saved_;
    if (capped.rlim_max == RLIM_INFINITY || capped.rlim_max > cap)
      capped.rlim_cur = static_cast<rlim_t>(cap);
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() { setrlimit(RLIMIT_FSIZE, &saved_); }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  struct rlimit saved_ = {};
};

}  // namespace

int runInDirectory(const std::filesystem::path& dir, const std::string& runner,
                   const std::string& binary, const std::string& args, const std::string& moment,
                   const std::string& library, bool errorsWithOutput, uint64_t outputCap) {
  std::string command =
      "cd " + shellQuoted(dir.string()) + " && FAKETIME=" + shellQuoted("@" + moment) +
      " LD_PRELOAD=" + shellQuoted(library) + " " + runner + " " + binary + " " + args +
      " <.stdin >.stdout " + (errorsWithOutput ? "2>&1" : "2>.stderr") + "; echo $? >.status";
  FileSizeCap cap(outputCap);
  if (std::system(command.c_str()) != 0)
    return -1;
  int status = -1;
  std::ifstream(dir / ".status") >> status;
  return status;
}

}  // namespace zentra
