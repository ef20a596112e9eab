#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zentra::view {

/// Takes a block of the input; false to read no further.
using BlockTaker = std::function<bool(std::string_view block)>;

/// The arguments after the program's name, in UTF-8 on every system, so
/// that a file name in any script reaches readFileInBlocks intact.
std::vector<std::string> commandLineArguments(int argc, char** argv);

/// Reads the file `path` to its end, or until `take` says no more, a block
/// at a time, so that no more of it is held than a block; the system's
/// reason when it could not be read, or an empty text.
std::string readFileInBlocks(const std::string& path, const BlockTaker& take);

/// Reads standard input as readFileInBlocks reads a file.
std::string readStandardInputInBlocks(const BlockTaker& take);

bool standardOutputIsTerminal();

/// The system's own word for help besides --help (/? on Windows); empty
/// where there is none.
std::string_view systemHelpSwitch();

/// Writes all of `bytes`; false when the system refuses (a full disk, a
/// closed pipe), with the reason in `error`.
bool writeStandardOutput(std::string_view bytes, std::string& error);

/// Writes `line`, UTF-8 text, and the system's line end to standard error,
/// in what its reader takes; best effort.
void writeStandardErrorLine(std::string_view line);

}  // namespace zentra::view
