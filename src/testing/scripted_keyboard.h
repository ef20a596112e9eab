#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "platform/keyboard.h"

namespace zentra {

/// Bytes for tests, in bursts: a byte within a burst follows at once, the
/// next burst only after a pause that outlasts any escape sequence.
class ScriptedInput : public ByteInput {
 public:
  explicit ScriptedInput(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}
  int read() override {
    while (burst_ < bursts_.size() && at_ == bursts_[burst_].size()) {
      ++burst_;
      at_ = 0;
    }
    if (burst_ == bursts_.size())
      return -1;
    return static_cast<unsigned char>(bursts_[burst_][at_++]);
  }
  int readWithin(int /*milliseconds*/) override {
    if (burst_ == bursts_.size() || at_ == bursts_[burst_].size())
      return -1;
    return read();
  }

 private:
  std::vector<std::string> bursts_;
  size_t burst_ = 0;
  size_t at_ = 0;
};

/// A keyboard for tests: a terminal's keys or a pipe's bytes, decoded as
/// the real ones are. A terminal counts as watched by an operator. The
/// counters show what was asked of it.
class ScriptedKeyboard : public Keyboard {
 public:
  static ScriptedKeyboard piped(std::string bytes) {
    return ScriptedKeyboard(false, {std::move(bytes)});
  }
  static ScriptedKeyboard terminal(std::vector<std::string> bursts) {
    return ScriptedKeyboard(true, std::move(bursts));
  }

  bool isTerminal() const override { return terminal_; }
  bool operatorWatches() const override { return terminal_; }
  bool windowIsItsOwn() const override { return ownWindow; }
  Key nextKey() override { return terminal_ ? decodeTerminalKey(input_) : decodePipedKey(input_); }
  void enterRawMode() override { ++rawDepth; }
  void leaveRawMode() override { --rawDepth; }
  bool pauseDroppingKeys() override {
    ++pauses;
    return false;
  }

  /// Whether it stands for a console window of the program's own.
  bool ownWindow = false;
  int rawDepth = 0;
  int pauses = 0;

 private:
  ScriptedKeyboard(bool terminal, std::vector<std::string> bursts)
      : terminal_(terminal), input_(std::move(bursts)) {}

  bool terminal_;
  ScriptedInput input_;
};

}  // namespace zentra
