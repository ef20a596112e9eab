#include "app/program.h"

#include <new>

#include "app/run_graph.h"
#include "app/run_mode.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "settings/setup_dialogue.h"
#include "textio/console_device.h"
#include "textio/failure_report.h"
#include "textio/flushing_keyboard.h"
#include "textio/output_channel.h"

namespace zentra {

int runProgram(const std::vector<std::string>& arguments, ConsoleDevice& device, const Clock& clock,
               Keyboard& systemKeyboard) {
  OutputChannel console = consoleChannel(device);
  FlushingKeyboard keyboard(systemKeyboard, device);
  if (InfoRequest request = infoRequestFor(arguments); request != InfoRequest::none) {
    console.writeRaw(infoText(request));
    console.close();
    return 0;
  }
  console.clearConsole();
  int status = 0;
  try {
    if (runModeFor(commandLineText(arguments)) == RunMode::graphMode) {
      runGraph(console, clock);
    } else {
      runSetup(console, keyboard);
    }
  } catch (const Failure& failure) {
    reportFailure(console, failure, keyboard);
    status = 1;
  } catch (const std::bad_alloc&) {
    reportFailure(console, Failure(message::kOutOfMemory), keyboard);
    status = 1;
  }
  console.close();
  return status;
}

}  // namespace zentra
