#pragma once

#include <string>
#include <string_view>

#include "console/console_device.h"

namespace zentra {

/// A console device that keeps every byte, for tests. A clear is recorded
/// as the marker "<clear>" so tests can see where it happened; cursor moves
/// and erasing as the sequences an 80-column terminal takes for them, in
/// order with the text. The lines for standard error are kept apart, each
/// ended by LF.
class RecordingConsole : public ConsoleDevice {
 public:
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  void clearScreen() override { bytes_ += "<clear>"; }
  void moveCursor(int rows, int column) override {
    write(ConsoleLayout::sequenceFor({rows, column}));
  }
  void eraseToEnd() override { write("\x1B[J"); }
  void flush() override {}
  void writeErrorLine(std::string_view line) override {
    errors_.append(line);
    errors_ += '\n';
  }
  const std::string& bytes() const { return bytes_; }
  const std::string& errors() const { return errors_; }

 private:
  std::string bytes_;
  std::string errors_;
};

}  // namespace zentra
