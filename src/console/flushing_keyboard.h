#pragma once

#include "console/console_device.h"
#include "platform/keyboard.h"

namespace zentra {

/// A keyboard that flushes the console device before each wait for a key,
/// so that a buffered console has shown every question, echo and message
/// by the time the operator is asked to answer it. Everything else is the
/// keyboard's own, and is passed straight on.
class FlushingKeyboard : public Keyboard {
 public:
  FlushingKeyboard(Keyboard& keyboard, ConsoleDevice& device)
      : keyboard_(keyboard), device_(device) {}

  bool isTerminal() const override { return keyboard_.isTerminal(); }
  bool editsInPlace() const override { return keyboard_.editsInPlace(); }
  bool operatorWatches() const override { return keyboard_.operatorWatches(); }
  bool windowIsItsOwn() const override { return keyboard_.windowIsItsOwn(); }
  Key nextKey() override {
    device_.flush();
    return keyboard_.nextKey();
  }
  void enterRawMode() override { keyboard_.enterRawMode(); }
  void leaveRawMode() override { keyboard_.leaveRawMode(); }
  void enterLineMode() override { keyboard_.enterLineMode(); }
  void leaveLineMode() override { keyboard_.leaveLineMode(); }
  bool pauseDroppingKeys() override {
    device_.flush();
    return keyboard_.pauseDroppingKeys();
  }
  // What the reply shows is on screen before the stop, and is drawn
  // again after it.
  void suspend() override {
    device_.flush();
    keyboard_.suspend();
  }
  bool keyWithin(int milliseconds) override {
    device_.flush();
    return keyboard_.keyWithin(milliseconds);
  }
  void watchResizes(bool on) override { keyboard_.watchResizes(on); }

 private:
  Keyboard& keyboard_;
  ConsoleDevice& device_;
};

}  // namespace zentra
