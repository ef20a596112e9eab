#include "console/failure_report.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/keyboard.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

constexpr unsigned kCodeSegment = 0x1A2F;

// Each step's place in the module, in the order the steps come in a run.
unsigned offsetOf(Step step) {
  switch (step) {
    case Step::anywhere:
      return 0x0010;
    case Step::takeIdentity:
      return 0x0B42;
    case Step::readReply:
      return 0x0C6E;
    case Step::readKey:
      return 0x0D1A;
    case Step::openStoredSettings:
      return 0x2E04;
    case Step::writeStoredSettings:
      return 0x2E62;
    case Step::openSettings:
      return 0x2F36;
    case Step::readSettings:
      return 0x2F8A;
    case Step::openLogonList:
      return 0x3C12;
    case Step::readLogonList:
      return 0x3C9E;
    case Step::countCalls:
      return 0x3D40;
    case Step::sumCalls:
      return 0x4418;
    case Step::openEarlierList:
      return 0x4A06;
    case Step::readEarlierList:
      return 0x4A8C;
    case Step::openGraph:
      return 0x51A4;
    case Step::writeGraph:
      return 0x5230;
    case Step::openWeek:
      return 0x5E10;
    case Step::writeWeek:
      return 0x5E9A;
  }
  return 0x0010;
}

}  // namespace

std::string failureReportLine(const Failure& failure) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", kCodeSegment, offsetOf(failure.step()));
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

/// The length of the character `bytes` starts with; an ill-formed byte is
/// one of its own.
size_t characterLength(std::string_view bytes) {
  size_t length = firstUtf8Character(bytes).length;
  return length == 0 ? 1 : length;
}

}  // namespace

std::string shortenedName(std::string_view name) {
  if (name.size() <= kShownNameBytes)
    return std::string(name);
  const size_t kept = kShownNameBytes / 2;
  // The head ends after the last character that lies wholly within its
  // bytes, the tail starts at the first character that does.
  size_t headEnd = 0;
  size_t at = 0;
  while (at < name.size() - kept) {
    size_t length = characterLength(name.substr(at));
    if (at + length <= kept)
      headEnd = at + length;
    at += length;
  }
  return std::string(name.substr(0, headEnd)) + "\u2026" + std::string(name.substr(at));
}

std::string failureErrorLine(const Failure& failure, std::string_view directory) {
  std::string line = "zentra: " + failure.message();
  if (failure.subjectIsFile())
    line += ": " + shownName(shortenedName(fullName(directory, failure.subject())));
  else if (!failure.subject().empty())
    line += ": " + shownName(shortenedName(failure.subject()));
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
  if (!keyboard.pauseDroppingKeys() &&
      (!holdMs || keyboard.keyWithin(*holdMs - kTypedAheadDropMs)) && keyboard.operatorWatches())
    keyboard.nextKey();
  // Stopped and continued in the background, the job gives up waiting and
  // leaves the terminal to the shell that now has it.
  if (keyboard.operatorWatches())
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
    console.writeErrorLine(
        failureErrorLine(failure, failure.subjectIsFile() ? workingDirectory() : std::string()));
  }
  if (keyboard.operatorWatches())
    holdScreen(console, keyboard, holdMs);
}

}  // namespace zentra
