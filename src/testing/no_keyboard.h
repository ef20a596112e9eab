#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "platform/keyboard.h"

namespace zentra {

/// A keyboard with no keys, like an empty pipe, for runs that must never
/// wait for one.
class NoKeyboard : public Keyboard {
 public:
  bool isTerminal() const override { return false; }
  bool operatorWatches() const override { return false; }
  Key nextKey() override { return Key{Key::Kind::endOfInput, 0}; }
};

/// The whole program with no keyboard at all: set-up mode ends at its
/// first question with "Input past end of file", and a failure never waits.
inline int runProgram(const std::vector<std::string>& arguments, ConsoleDevice& device,
                      const Clock& clock) {
  NoKeyboard keyboard;
  return runProgram(arguments, device, clock, keyboard);
}

}  // namespace zentra
