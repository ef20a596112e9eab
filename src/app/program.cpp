#include "app/program.h"

#include <memory>
#include <new>
#include <optional>

#include "app/run_graph.h"
#include "app/run_mode.h"
#include "console/console_device.h"
#include "console/failure_report.h"
#include "console/flushing_keyboard.h"
#include "console/keys.h"
#include "console/piped_keyboard.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/keyboard.h"
#include "platform/standard_streams.h"
#include "settings/setup_dialogue.h"
#include "textio/file_rules.h"
#include "textio/output_channel.h"

namespace zentra {

int runProgram(const std::vector<std::string>& arguments, ConsoleDevice& device, const Clock& clock,
               Keyboard& systemKeyboard, int graphHoldMs) {
  OutputChannel console = consoleChannel(device);
  FlushingKeyboard keyboard(systemKeyboard, device);
  if (InfoRequest request = infoRequestFor(arguments); request != InfoRequest::none) {
    console.writeRaw(infoText(request));
    console.close();
    return 0;
  }
  // Bad use is told before the console is touched: nothing ran.
  const CommandLine line = readCommandLine(arguments);
  if (!line.badUse.empty()) {
    console.writeErrorLine(line.badUse);
    console.close();
    return kBadUseStatus;
  }
  console.clearConsole();
  int status = 0;
  bool graphMode = line.mode == RunMode::graphMode;
  // A person answering set-up is there; a night's event may not be.
  std::optional<int> holdMs;
  if (graphMode)
    holdMs = graphHoldMs;
  try {
    // Before zentra.dat is looked at: from here on the system decides what
    // the board's files let the run do, as for the board's own user.
    actAsOwnerOf(workingDirectory());
    if (graphMode) {
      runGraph(console, clock, line.options);
    } else {
      runSetup(console, keyboard);
    }
  } catch (const Failure& failure) {
    reportFailure(console, failure, keyboard, holdMs);
    status = 1;
  } catch (const std::bad_alloc&) {
    reportFailure(console, Failure(message::kOutOfMemory), keyboard, holdMs);
    status = 1;
  }
  console.close();
  return status;
}

int runOnSystem(int argc, char** argv, int graphHoldMs) {
  keepStandardStreamsOpen();
  ignoreBrokenPipes();
  // Starts past argv[0], so "zentra /" yields the single argument "/".
  std::vector<std::string> arguments(argv + 1, argv + argc);
  StandardOutput device;
  SystemClock clock;
  std::unique_ptr<Keyboard> keyboard = terminalKeyboard(decodeTerminalKey);
  if (!keyboard)
    keyboard = pipedKeyboard();
  return runProgram(arguments, device, clock, *keyboard, graphHoldMs);
}

}  // namespace zentra
