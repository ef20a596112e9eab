/*
 * Checks how output is cut into steps by writing each list of steps as one line of words and
 * comparing that with the expected text. A failure then shows the whole sequence at once.
 */
#include "platform/console_controls_win32.h"

#include <gtest/gtest.h>

#include <string>

namespace zentra {
namespace {

using Kind = ConsoleStep::Kind;

std::string describe(const std::vector<ConsoleStep>& steps) {
  std::string out;
  for (const ConsoleStep& step : steps) {
    switch (step.kind) {
      case Kind::text:
        // Narrowing one character at a time keeps the text intact only for ASCII, which is all the
        // cases hold.
        out += "'" + std::string(step.text.begin(), step.text.end()) + "'";
        break;
      case Kind::cursorUp:
        out += "up" + std::to_string(step.count);
        break;
      case Kind::cursorDown:
        out += "down" + std::to_string(step.count);
        break;
      case Kind::cursorRight:
        out += "right" + std::to_string(step.count);
        break;
      case Kind::cursorLeft:
        out += "left" + std::to_string(step.count);
        break;
      case Kind::home:
        out += "home";
        break;
      case Kind::eraseBelow:
        out += "erase";
        break;
      case Kind::eraseAll:
        out += "clear";
        break;
      case Kind::other:
        out += "other";
        break;
    }
    // The blank follows the last step too, so expected texts end in one unless there are no steps.
    out += " ";
  }
  return out;
}

// Besides plain moves, the cases cover a missing count, a second parameter, a count held at 10000,
// an escape without a bracket and a sequence cut short.
TEST(ConsoleStepsTest, TextAndTheProgramsControls) {
  struct Case {
    std::wstring output;
    std::string steps;
  } cases[] = {
      {L"Path = ab", "'Path = ab' "},
      {L"\r\x1b[2A\x1b[14C", "'\r' up2 right14 "},
      {L"\r\x1b[1B", "'\r' down1 "},
      {L"\x1b[D\x1b[C", "left1 right1 "},
      {L"x\x1b[Jyz", "'x' erase 'yz' "},
      {L"\x1b[H\x1b[2J", "home clear "},
      {L"\x1b[0;33;44mA\x1b[0m", "other 'A' other "},
      {L"\x1b[1;5C", "right1 "},
      {L"\x1b[99999999999B", "down10000 "},
      {L"\x1bx", "other 'x' "},
      {L"a\x1b[12", "'a' other "},
      {L"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(consoleSteps(c.output)), c.steps) << c.steps;
}

}  // namespace
}  // namespace zentra
