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

struct Utf8Character {
  char32_t code;
  // 0 when the bytes are not well-formed UTF-8.
  size_t length;
};

// Overlong forms, surrogates and values past U+10FFFF are refused, as a
// terminal refuses them.
Utf8Character firstUtf8Character(std::string_view bytes) {
  unsigned char lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80)
    return {lead, 1};
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (lead < 0xC2 || lead > 0xF4 || bytes.size() < length)
    return {0, 0};
  char32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if ((c & 0xC0) != 0x80)
      return {0, 0};
    code = code << 6 | (c & 0x3F);
  }
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {0, 0};
  return {code, length};
}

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
