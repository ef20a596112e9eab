#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zentra {

/// The most a program started by a test may write to any one file or
/// pipe: far more than any test needs, so that a program that loops fails
/// its test instead of filling the disk or the memory. The build takes it
/// from tests/output_cap_mib, which the scripts and checks read too.
inline constexpr uint64_t kOutputCapBytes = uint64_t{ZENTRA_OUTPUT_CAP_MIB} << 20;

/// Starts `binary ARGS`, behind the words of `runner` where a program
/// of the build needs one to start from the tests, in `dir` with standard input from `dir/.stdin`,
/// standard output to `.stdout` and standard error to `.stderr` (or to
/// `.stdout` as well, with `errorsWithOutput`), and the
/// clock starting at `moment` (YYYY-MM-DD HH:MM:SS) through the fake clock
/// `library`. Returns the exit status, or -1 when the run could not be made.
/// No file the program writes, `.stdout` included, grows past `outputCap`
/// (RLIMIT_FSIZE, where the system has it): a program that writes more is
/// stopped, and its status says so.
int runInDirectory(const std::filesystem::path& dir, const std::string& runner,
                   const std::string& binary, const std::string& args, const std::string& moment,
                   const std::string& library, bool errorsWithOutput,
                   uint64_t outputCap = kOutputCapBytes);

}  // namespace zentra
