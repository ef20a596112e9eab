#pragma once

#include <filesystem>
#include <string>

namespace zentra {

/// Starts `binary ARGS`, behind the words of `runner` where a program
/// of the build needs one to start from the tests, in `dir` with standard input from `dir/.stdin`,
/// standard output to `.stdout` and standard error to `.stderr` (or to
/// `.stdout` as well, with `errorsWithOutput`), and the
/// clock starting at `moment` (YYYY-MM-DD HH:MM:SS) through the fake clock
/// `library`. Returns the exit status, or -1 when the run could not be made.
int runInDirectory(const std::filesystem::path& dir, const std::string& runner,
                   const std::string& binary, const std::string& args, const std::string& moment,
                   const std::string& library, bool errorsWithOutput);

}  // namespace zentra
