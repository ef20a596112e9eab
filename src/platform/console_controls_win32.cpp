/*
 * Cuts console output into steps in one left-to-right pass: runs of plain text, and escape
 * sequences reduced to a kind and a count. Text steps are views into the output, so its characters
 * must outlive them.
 */
#include "platform/console_controls_win32.h"

#include <algorithm>

namespace zentra {
namespace {

constexpr wchar_t kEscape = 0x1B;
// No move of the program's is near this; it keeps a long run of digits
// from overflowing.
constexpr int kLargestCount = 10000;

ConsoleStep control(wchar_t final, int number, bool given) {
  using Kind = ConsoleStep::Kind;
  // A missing or zero count still moves by one, as in ESC [ D.
  int count = given ? std::max(number, 1) : 1;
  switch (final) {
    case L'A':
      return {Kind::cursorUp, {}, count};
    case L'B':
      return {Kind::cursorDown, {}, count};
    case L'C':
      return {Kind::cursorRight, {}, count};
    case L'D':
      return {Kind::cursorLeft, {}, count};
    case L'H':
      return {Kind::home, {}, 1};
    case L'J':
      return {number == 2 ? Kind::eraseAll : Kind::eraseBelow, {}, 1};
    default:
      return {Kind::other, {}, 1};
  }
}

}  // namespace

std::vector<ConsoleStep> consoleSteps(std::wstring_view output) {
  std::vector<ConsoleStep> steps;
  size_t at = 0;
  while (at < output.size()) {
    size_t escape = output.find(kEscape, at);
    // With no escape left the search gives npos, which also differs from `at`, so the tail becomes
    // text.
    if (escape != at) {
      size_t end = escape == std::wstring_view::npos ? output.size() : escape;
      steps.push_back({ConsoleStep::Kind::text, output.substr(at, end - at), 1});
      at = end;
      continue;
    }
    at = escape + 1;
    // Only the escape is consumed here; the character after it starts the next step.
    if (at == output.size() || output[at] != L'[') {
      steps.push_back({ConsoleStep::Kind::other, {}, 1});
      continue;
    }
    ++at;
    int number = 0;
    bool given = false, first = true;
    while (at < output.size() && (output[at] < 0x40 || output[at] > 0x7E)) {
      wchar_t c = output[at++];
      // Only the first parameter counts: 1;5 reads as 1.
      if (c == L';')
        first = false;
      else if (c >= L'0' && c <= L'9' && first) {
        number = std::min(number * 10 + (c - L'0'), kLargestCount);
        given = true;
      }
    }
    // The output ended before a final byte, so the unfinished sequence gives one step and no text.
    if (at == output.size()) {
      steps.push_back({ConsoleStep::Kind::other, {}, 1});
      break;
    }
    steps.push_back(control(output[at++], number, given));
  }
  return steps;
}

}  // namespace zentra
