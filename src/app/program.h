#pragma once

#include <string>
#include <vector>

#include "app/run_mode.h"

namespace zentra {

class Clock;
class ConsoleDevice;
class Keyboard;

/// The exit status of a command line that is bad use.
inline constexpr int kBadUseStatus = 2;

/// The whole program for `arguments` (without the program's name): clears
/// the console, runs the mode the command line selects and, when a step
/// fails or the operator breaks off, prints the failure report. Returns the
/// exit status: 0 after a normal end, 1 after a failure or Ctrl+C, 2 for bad
/// use of the command line, which runs nothing and clears nothing. A
/// failure in set-up holds the screen until a key, in graph mode for
/// `graphHoldMs` at most.
int runProgram(const std::vector<std::string>& arguments, ConsoleDevice& device, const Clock& clock,
               Keyboard& keyboard, int graphHoldMs = kGraphModeHoldMs);

/// The program on the system's own console, keyboard and clock, for the
/// command line of `main`.
int runOnSystem(int argc, char** argv, int graphHoldMs = kGraphModeHoldMs);

}  // namespace zentra
