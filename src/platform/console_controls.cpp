/*
 * Turns terminal output into calls on a console that need not understand escape sequences. The
 * text is first cut into steps, and the painter then carries them out in order, tracking the
 * cursor, the colours and a wrap that waits at the right margin. Cursor and size are read afresh
 * at the start of each `show`, while colours and the waiting wrap carry over from the one before.
 * Hence one painter must stay with one console, and its own cursor record must match each call it
 * makes.
 */
#include "platform/console_controls.h"

#include <algorithm>

namespace zentra {
namespace {

constexpr wchar_t kEscape = 0x1B;
// No move of the program's is near this; it keeps a long run of digits
// from overflowing.
constexpr int kLargestCount = 10000;

ConsoleStep control(wchar_t final, std::wstring_view parameters, int number, bool given) {
  using Kind = ConsoleStep::Kind;
  // A missing count and a zero both move by one: ESC [ A and ESC [ 0 A give 1.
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
    case L'm':
      return {Kind::colours, parameters, 1};
    default:
      return {Kind::other, {}, 1};
  }
}

// `text` doubles as the answer for a character that is no control; `endsText` relies on that to
// find where a run stops.
ConsoleStep::Kind controlCharacter(wchar_t c) {
  using Kind = ConsoleStep::Kind;
  switch (c) {
    case L'\r':
      return Kind::carriageReturn;
    case L'\n':
      return Kind::lineFeed;
    case L'\b':
      return Kind::backspace;
    case L'\a':
      return Kind::bell;
    default:
      return Kind::text;
  }
}

bool endsText(wchar_t c) {
  return c == kEscape || controlCharacter(c) != ConsoleStep::Kind::text;
}

// ANSI counts red 1, green 2, blue 4; a console blue 1, green 2, red 4.
ConsoleColours fromAnsi(int number) {
  // Green keeps its bit while red and blue trade places: yellow, 3, becomes 6, and blue, 4,
  // becomes 1.
  return static_cast<ConsoleColours>(((number & 1) << 2) | (number & 2) | ((number & 4) >> 2));
}

constexpr ConsoleColours kForeground = 0x0F, kBackground = 0xF0, kIntensity = 0x08;

// Replaces the whole low nibble, intensity included, so a caller that wants to keep intensity must
// pass it in `foreground`.
ConsoleColours withForeground(ConsoleColours current, ConsoleColours foreground) {
  return static_cast<ConsoleColours>((current & ~kForeground) | foreground);
}

ConsoleColours withBackground(ConsoleColours current, ConsoleColours background) {
  return static_cast<ConsoleColours>((current & ~kBackground) | background);
}

ConsoleColours afterParameter(int p, ConsoleColours current, ConsoleColours original) {
  if (p == 0)
    return original;
  if (p == 1)
    return static_cast<ConsoleColours>(current | kIntensity);
  if (p == 22)
    return static_cast<ConsoleColours>(current & ~kIntensity);
  // The plain colours keep the intensity already set: 32 turns 0x1C into 0x1A.
  if (p >= 30 && p <= 37)
    return withForeground(current,
                          static_cast<ConsoleColours>((current & kIntensity) | fromAnsi(p - 30)));
  if (p >= 90 && p <= 97)
    return withForeground(current, static_cast<ConsoleColours>(kIntensity | fromAnsi(p - 90)));
  if (p == 39)
    return withForeground(current, original & kForeground);
  if (p >= 40 && p <= 47)
    return withBackground(current, static_cast<ConsoleColours>(fromAnsi(p - 40) << 4));
  // The colour is built as a foreground and then shifted up: 104 gives (8 | 1) << 4, which is
  // 0x90.
  if (p >= 100 && p <= 107)
    return withBackground(current,
                          static_cast<ConsoleColours>((kIntensity | fromAnsi(p - 100)) << 4));
  if (p == 49)
    return withBackground(current, original & kBackground);
  return current;
}

}  // namespace

// The steps hold views into `output`, so its characters must outlive the returned vector.
std::vector<ConsoleStep> consoleSteps(std::wstring_view output) {
  std::vector<ConsoleStep> steps;
  size_t at = 0;
  while (at < output.size()) {
    if (!endsText(output[at])) {
      size_t end = at;
      while (end < output.size() && !endsText(output[end]))
        ++end;
      steps.push_back({ConsoleStep::Kind::text, output.substr(at, end - at), 1});
      at = end;
      continue;
    }
    if (output[at] != kEscape) {
      steps.push_back({controlCharacter(output[at++]), {}, 1});
      continue;
    }
    ++at;
    // Only the ESC is consumed here; the character after it is read again as ordinary output, so
    // ESC x gives `other` and then the text x.
    if (at == output.size() || output[at] != L'[') {
      steps.push_back({ConsoleStep::Kind::other, {}, 1});
      continue;
    }
    size_t parameters = ++at;
    int number = 0;
    // Digits count towards `number` only before the first semicolon: ESC [ 1;5 C moves by 1. The
    // colours read their full list from the view instead.
    bool given = false, first = true;
    while (at < output.size() && (output[at] < 0x40 || output[at] > 0x7E)) {
      wchar_t c = output[at++];
      if (c == L';')
        first = false;
      else if (c >= L'0' && c <= L'9' && first) {
        // Capping after each digit keeps the next multiplication small, however many digits
        // follow.
        number = std::min(number * 10 + static_cast<int>(c - L'0'), kLargestCount);
        given = true;
      }
    }
    if (at == output.size()) {
      steps.push_back({ConsoleStep::Kind::other, {}, 1});
      break;
    }
    steps.push_back(control(output[at], output.substr(parameters, at - parameters), number, given));
    ++at;
  }
  return steps;
}

ConsoleColours coloursAfter(std::wstring_view parameters, ConsoleColours current,
                            ConsoleColours original) {
  int number = 0;
  for (wchar_t c : parameters) {
    if (c == L';') {
      // An empty parameter counts as 0. From 0x07, "0;33;44" passes through 0x07 and 0x06 to 0x16,
      // the last by the call after the loop, as no semicolon follows it.
      current = afterParameter(number, current, original);
      number = 0;
    } else if (c >= L'0' && c <= L'9') {
      number = std::min(number * 10 + static_cast<int>(c - L'0'), kLargestCount);
    }
  }
  return afterParameter(number, current, original);
}

void ConsolePainter::show(std::wstring_view output, ConsoleCalls& console) {
  // Besides skipping what is no console, this keeps the upper bounds of the clamps below from
  // going negative.
  if (!console.state(at_) || at_.columns <= 0 || at_.rows <= 0)
    return;
  // The console's own colours are taken once, because later reads may return colours that this
  // painter set.
  if (!started_) {
    original_ = colours_ = at_.colours;
    started_ = true;
  }
  // A wrap waits only for as long as the cursor stays where it was left.
  pending_ = pending_ && at_.x == pendingX_ && at_.y == pendingY_;
  using Kind = ConsoleStep::Kind;
  auto row = [this](int y) { return std::clamp(y, 0, at_.rows - 1); };
  auto column = [this](int x) { return std::clamp(x, 0, at_.columns - 1); };
  for (const ConsoleStep& step : consoleSteps(output)) {
    switch (step.kind) {
      case Kind::text:
        draw(step.text, console);
        break;
      case Kind::carriageReturn:
        moveTo(0, at_.y, console);
        break;
      case Kind::lineFeed:
        lineFeed(console);
        break;
      case Kind::backspace:
        moveTo(column(at_.x - 1), at_.y, console);
        break;
      case Kind::bell:
        console.ringBell();
        break;
      case Kind::cursorUp:
        moveTo(at_.x, row(at_.y - step.count), console);
        break;
      case Kind::cursorDown:
        moveTo(at_.x, row(at_.y + step.count), console);
        break;
      case Kind::cursorRight:
        moveTo(column(at_.x + step.count), at_.y, console);
        break;
      case Kind::cursorLeft:
        moveTo(column(at_.x - step.count), at_.y, console);
        break;
      case Kind::home:
        moveTo(0, 0, console);
        break;
      case Kind::eraseBelow:
        // Counts the rest of the cursor's row and the rows below: in a 10 by 4 buffer at (4, 2)
        // that is 10 * 2 - 4 = 16 cells.
        console.blank(at_.x, at_.y,
                      static_cast<size_t>(at_.columns) * static_cast<size_t>(at_.rows - at_.y) -
                          static_cast<size_t>(at_.x),
                      colours_);
        pending_ = false;
        break;
      case Kind::eraseAll:
        console.clear();
        // `clear` leaves the console's cursor at the top left, so only the painter's record has to
        // follow.
        at_.x = at_.y = 0;
        pending_ = false;
        break;
      case Kind::colours:
        colours_ = coloursAfter(step.text, colours_, original_);
        console.setColours(colours_);
        break;
      case Kind::other:
        break;
    }
  }
  pendingX_ = at_.x;
  pendingY_ = at_.y;
}

// Drawn row by row at known cells, so that the console's own wrap, which
// does not wait, never comes into it.
void ConsolePainter::draw(std::wstring_view text, ConsoleCalls& console) {
  while (!text.empty()) {
    // The wrap is made when another character arrives, so filling the last row does not scroll by
    // itself. Thirteen characters on a row of ten draw ten, feed a line and draw three.
    if (pending_)
      lineFeed(console);
    size_t room = static_cast<size_t>(at_.columns - at_.x);
    size_t count = std::min(room, text.size());
    console.draw(at_.x, at_.y, text.substr(0, count), colours_);
    text.remove_prefix(count);
    at_.x += static_cast<int>(count);
    pending_ = at_.x == at_.columns;
    if (pending_)
      at_.x = at_.columns - 1;
    console.placeCursor(at_.x, at_.y);
  }
}

// A line feed starts the next row, as a terminal's line discipline has it
// do for the viewer, which ends its lines with LF alone.
void ConsolePainter::lineFeed(ConsoleCalls& console) {
  console.newLine();
  at_.x = 0;
  // On the last row the buffer scrolls beneath the cursor, so the row number stays.
  at_.y = std::min(at_.y + 1, at_.rows - 1);
  pending_ = false;
}

// Callers pass a cell inside the buffer. Ending the wait here lets a carriage return after a full
// row go back to that same row.
void ConsolePainter::moveTo(int x, int y, ConsoleCalls& console) {
  at_.x = x;
  at_.y = y;
  pending_ = false;
  console.placeCursor(x, y);
}

}  // namespace zentra
