#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zentra {

enum class RunMode { setupMode, graphMode };

/// How long a failed graph run holds the screen for a key at most: the
/// board's event waits on it, and nobody need be there.
inline constexpr int kGraphModeHoldMs = 30000;

/// The command line as the program looks at it: the arguments joined by
/// single blanks, leading blanks dropped, upper-cased, cut at the first CR
/// or NUL.
std::string commandLineText(const std::vector<std::string>& arguments);

/// Graph mode when a "/" stands anywhere in the command line.
RunMode runModeFor(std::string_view commandLine);

/// What a Unix user's first try at a command asks for. Only a command line
/// of exactly one argument, "--help" or "--version", asks for anything;
/// every other one, "-h" and "--HELP" included, runs the mode the "/" rule
/// gives, since scripts may already call the program so.
enum class InfoRequest { none, usage, version };
InfoRequest infoRequestFor(const std::vector<std::string>& arguments);

/// The lines printed for `request`, each ended by LF as a shell expects.
std::string infoText(InfoRequest request);

}  // namespace zentra
