#pragma once

#include <string>
#include <vector>

namespace zentra {

class Clock;
class ConsoleDevice;

/// The whole program for `arguments` (without the program's name): clears
/// the console, runs the mode the command line selects and, when a step
/// fails, prints the failure report. Returns the exit status: 0 after a
/// normal end, 1 after a failure.
int runProgram(const std::vector<std::string>& arguments, ConsoleDevice& device,
               const Clock& clock);

}  // namespace zentra
