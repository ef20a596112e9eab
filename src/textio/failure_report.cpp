#include "textio/failure_report.h"

#include <cstdio>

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

std::string shownName(std::string_view name) {
  std::string shown;
  for (unsigned char c : name) {
    if (c < 0x20 || c > 0x7E) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += static_cast<char>(c);
    }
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

void holdScreen(OutputChannel& console, Keyboard& keyboard) {
  // Keys stop echoing before the prompt shows, so that a key pressed in
  // answer to it is never drawn behind it.
  RawModeScope raw(keyboard);
  console.endLine();
  console.writeRaw("Hit any key to return to system");
  if (!keyboard.pauseDroppingKeys())
    keyboard.nextKey();
  console.endLine();
}

}  // namespace

void reportFailure(OutputChannel& console, const Failure& failure, Keyboard& keyboard) {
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
    holdScreen(console, keyboard);
}

}  // namespace zentra
