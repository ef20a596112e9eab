#include "console/failure_report.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

constexpr unsigned kCodeSegment = 0x1A2F;

unsigned offsetFor(const std::string& message) {
  unsigned sum = 0;
  for (unsigned char c : message)
    sum = (sum * 31 + c) & 0xFFFF;
  return sum;
}

}  // namespace

std::string failureReportLine(const Failure& failure) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", kCodeSegment, offsetFor(failure.message()));
  return failure.message() + " in module ZENTRA2  at address " + address;
}

namespace {

bool isControl(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

void appendEscaped(std::string& shown, std::string_view bytes) {
  for (unsigned char c : bytes) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
    shown += escaped;
  }
}

// A name reaches the terminal as the system spells it, so letters beyond
// ASCII read as letters; whatever could drive the terminal is spelt out.
std::string shownName(std::string_view name) {
  std::string shown;
  while (!name.empty()) {
    Utf8Character next = firstUtf8Character(name);
    size_t length = next.length == 0 ? 1 : next.length;
    if (next.length == 0 || isControl(next.code))
      appendEscaped(shown, name.substr(0, length));
    else
      shown += name.substr(0, length);
    name.remove_prefix(length);
  }
  return shown;
}

}  // namespace

std::string failureErrorLine(const Failure& failure) {
  std::string line = "zentra: " + failure.message();
  if (!failure.subject().empty())
    line += ": " + shownName(failure.subject());
  if (!failure.reason().empty())
    line += " (" + failure.reason() + ")";
  return line;
}

namespace {

void holdScreen(OutputChannel& console, Keyboard& keyboard, std::optional<int> holdMs) {
  // Keys stop echoing before the prompt shows, so that a key pressed in
  // answer to it is never drawn behind it.
  RawModeScope raw(keyboard);
  console.endLine();
  console.writeRaw("Hit any key to return to system");
  if (!keyboard.pauseDroppingKeys() && (!holdMs || keyboard.keyWithin(*holdMs - kTypedAheadDropMs)))
    keyboard.nextKey();
  console.endLine();
}

}  // namespace

void reportFailure(OutputChannel& console, const Failure& failure, Keyboard& keyboard,
                   std::optional<int> holdMs) {
  if (failure.isBreak()) {
    console.writeRaw(failure.message());
    console.endLine();
  } else {
    console.endLine();
    console.writeRaw(failureReportLine(failure));
    console.endLine();
    console.writeErrorLine(failureErrorLine(failure));
  }
  if (keyboard.operatorWatches())
    holdScreen(console, keyboard, holdMs);
}

}  // namespace zentra
