#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentra {

enum class RunMode { setupMode, graphMode };

/// The command line as the program looks at it: the arguments joined by
/// single blanks, leading blanks dropped, upper-cased, cut at the first CR
/// or NUL.
std::string commandLineText(const std::vector<std::string>& arguments);

/// Graph mode when a "/" stands anywhere in the command line.
RunMode runModeFor(std::string_view commandLine);

}  // namespace zentra
