#pragma once

#include <string>
#include <vector>

namespace zentra {

class Clock;
class ConsoleDevice;
class Keyboard;

/// The whole program for `arguments` (without the program's name): clears
/// the console, runs the mode the command line selects and, when a step
/// fails or the operator breaks off, prints the failure report. Returns the
/// exit status: 0 after a normal end, 1 after a failure or Ctrl+C.
int runProgram(const std::vector<std::string>& arguments, ConsoleDevice& device, const Clock& clock,
               Keyboard& keyboard);

}  // namespace zentra
