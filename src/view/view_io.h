#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentra::view {

/// The bytes of a file, or in `error` the system's reason it could not be
/// read (empty when it was).
struct FileBytes {
  std::string bytes;
  std::string error;
};

/// The arguments after the program's name, in UTF-8 on every system, so
/// that a file name in any script reaches readWholeFile intact.
std::vector<std::string> commandLineArguments(int argc, char** argv);

FileBytes readWholeFile(const std::string& path);

/// Reads standard input to its end.
FileBytes readStandardInput();

bool standardOutputIsTerminal();

/// Writes all of `bytes`; false when the system refuses (a full disk, a
/// closed pipe), with the reason in `error`.
bool writeStandardOutput(std::string_view bytes, std::string& error);

/// Writes `line`, UTF-8 text, and the system's line end to standard error,
/// in what its reader takes; best effort.
void writeStandardErrorLine(std::string_view line);

}  // namespace zentra::view
