#pragma once

#include <string_view>
#include <vector>

namespace zentra {

/// A piece of console output, for a console that does not take terminal
/// controls itself (before Windows 10, or set to its legacy mode): text to
/// write as it is, or one of the controls that the program sends.
struct ConsoleStep {
  enum class Kind {
    text,
    cursorUp,
    cursorDown,
    cursorRight,
    cursorLeft,
    home,
    eraseBelow,
    eraseAll,
    /// A control no such console can show, such as a colour: left out.
    other,
  };
  Kind kind = Kind::text;
  std::wstring_view text;
  int count = 1;
};

/// `output` cut into its text and its controls (ESC [ parameters final).
std::vector<ConsoleStep> consoleSteps(std::wstring_view output);

}  // namespace zentra
