#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console_device.h"

namespace zentra {

/// A console device that keeps every byte, for tests. A clear is recorded
/// as the marker "<clear>" so tests can see where it happened.
class RecordingConsole : public ConsoleDevice {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void clearScreen() override { bytes_ += "<clear>"; }
  void flush() override {}
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

/// A clock stopped on one date, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(CalendarDate date) : date_(date) {}
  CalendarDate today() const override { return date_; }

 private:
  CalendarDate date_;
};

}  // namespace zentra
