#pragma once

// Runs the built program in a scratch directory, for end-to-end tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "testing/run_in_directory.h"

namespace zentra {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Makes `path` and every directory above it that is missing, each open to
/// its owner alone for writing whatever the umask: a run by root touches
/// only files on a way that no one else can change.
inline void makeDirectories(const std::filesystem::path& path) {
  if (path.empty() || std::filesystem::exists(path))
    return;
  makeDirectories(path.parent_path());
  std::filesystem::create_directory(path);
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                std::filesystem::perms::others_exec);
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  makeDirectories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

struct RunResult {
  int status = -1;
  std::string console;
  std::string errors;
};

/// Where a run's standard error goes: a file of its own, or the same one as
/// standard output, as in the mail of a cron job.
enum class ErrorStream { apart, withConsole };

/// A scratch directory that is removed again, with a way to run the
/// program inside it on a fixed date.
class ScratchBoard {
 public:
  ScratchBoard() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() /
           ("zentra-test-" + std::to_string(seed()) + std::to_string(seed()));
    makeDirectories(dir_);
  }
  ~ScratchBoard() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchBoard(const ScratchBoard&) = delete;
  ScratchBoard& operator=(const ScratchBoard&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path operator/(const std::string& name) const { return dir_ / name; }

  /// The directory `relative` in the board's backslash notation, with a
  /// drive in front, as an operator would type it.
  std::string boardPath(const std::string& relative) const {
    std::string path = (dir_ / relative).string();
    for (char& c : path) {
      if (c == '/')
        c = '\\';
    }
    return path;
  }

  /// Runs `zentra ARGS` with the clock at noon of `date` (YYYY-MM-DD) and
  /// standard input from `input`.
  RunResult run(const std::string& args, const std::string& date = "1995-03-15",
                const std::string& input = "", ErrorStream errors = ErrorStream::apart) const {
    writeFile(dir_ / ".stdin", input);
    RunResult result;
    result.status = runInDirectory(dir_, ZENTRA_RUNNER, ZENTRA_BINARY, args, date + " 12:00:00",
                                   ZENTRA_FAKETIME_LIBRARY, errors == ErrorStream::withConsole);
    if (result.status >= 0) {
      result.console = readFile(dir_ / ".stdout");
      result.errors = readFile(dir_ / ".stderr");
    }
    removeRunFiles();
    return result;
  }

 private:
  void removeRunFiles() const {
    for (const char* name : {".stdin", ".stdout", ".stderr", ".status", ".faketime"})
      std::filesystem::remove(dir_ / name);
  }

  std::filesystem::path dir_;
};

}  // namespace zentra
