#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/standard_streams.h"
#include "textio/console_device.h"

int main(int argc, char** argv) {
  zentra::keepStandardStreamsOpen();
  zentra::ignoreBrokenPipes();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  zentra::StandardOutput device;
  zentra::SystemClock clock;
  std::unique_ptr<zentra::Keyboard> keyboard = zentra::standardInputKeyboard();
  return zentra::runProgram(arguments, device, clock, *keyboard);
}
