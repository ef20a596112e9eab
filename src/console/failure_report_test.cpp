#include "console/failure_report.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/failure.h"
#include "testing/recording_console.h"
#include "testing/scripted_keyboard.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

struct Reported {
  std::string console;
  ScriptedKeyboard keyboard;
};

Reported report(const Failure& failure, ScriptedKeyboard keyboard) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  console.printText("Path = ab");
  reportFailure(console, failure, keyboard, std::nullopt);
  return {screen.bytes(), std::move(keyboard)};
}

TEST(FailureReportTest, AWatchingOperatorGetsAKeyPause) {
  Reported got =
      report(Failure(message::kFileNotFound), ScriptedKeyboard::terminal({"\x1B[A", "x"}));
  EXPECT_EQ(got.console, "Path = ab\r\n" + failureReportLine(Failure(message::kFileNotFound)) +
                             "\r\n\r\nHit any key to return to system\r\n");
  EXPECT_EQ(got.keyboard.pauses, 1);
  EXPECT_EQ(got.keyboard.rawDepth, 0);
  // One key was waited for, a whole escape sequence; the next is left.
  EXPECT_EQ(got.keyboard.nextKey().byte, 'x');
}

TEST(FailureReportTest, PipedInputGetsNoPause) {
  Reported got = report(Failure(message::kInputPastEnd), ScriptedKeyboard::piped("x"));
  EXPECT_EQ(got.console,
            "Path = ab\r\n" + failureReportLine(Failure(message::kInputPastEnd)) + "\r\n");
  EXPECT_EQ(got.keyboard.pauses, 0);
}

TEST(FailureReportTest, BreakShowsBehindWhatWasTyped) {
  Reported got = report(Failure::operatorBreak(), ScriptedKeyboard::terminal({"x"}));
  EXPECT_EQ(got.console, "Path = ab*Break*\r\n\r\nHit any key to return to system\r\n");
}

// Standard output keeps its report byte for byte; standard error gets the
// one line that says which file and why, with a name that cannot drive the
// terminal it is shown on.
TEST(FailureReportTest, StandardErrorNamesWhatFailed) {
  struct Case {
    Failure failure;
    std::string line;
  } cases[] = {
      {Failure(message::kFileNotFound, "/sbbs/data/logs/122226.lol", "No such file or directory"),
       "zentra: File not found: /sbbs/data/logs/122226.lol (No such file or directory)"},
      {Failure(message::kPathNotFound, "a b~/\x1B[2J\x1F\x7F/\x82\xFF.lol", "Not a directory"),
       "zentra: Path not found: a b~/\\x1B[2J\\x1F\\x7F/\\x82\\xFF.lol (Not a directory)"},
      // Letters beyond ASCII as the system spells them; C1 controls, overlong
      // forms, surrogates, cut and stray bytes spelt out.
      {Failure(message::kPathNotFound,
               "l\xC3\xB6gs/\xE2\x95\x90/\xF0\x9F\x98\x80/\xC2\x9B"
               "2J/"
               "\xC0\xAF/\xED\xA0\x80/\xE2\x95/\xF4\x90\x80\x80/\xC3"),
       "zentra: Path not found: l\xC3\xB6gs/\xE2\x95\x90/\xF0\x9F\x98\x80/\\xC2\\x9B2J/"
       "\\xC0\\xAF/\\xED\\xA0\\x80/\\xE2\\x95/\\xF4\\x90\\x80\\x80/\\xC3"},
      {Failure(message::kInputPastEnd, "zentra.dat"), "zentra: Input past end of file: zentra.dat"},
      {Failure(message::kOverflow, "the total of uploads"),
       "zentra: Overflow: the total of uploads"},
      {Failure(message::kOutOfMemory), "zentra: Out of memory"},
  };
  for (const Case& c : cases) {
    RecordingConsole screen;
    OutputChannel console = consoleChannel(screen);
    ScriptedKeyboard keyboard = ScriptedKeyboard::piped("");
    reportFailure(console, c.failure, keyboard, std::nullopt);
    EXPECT_EQ(screen.bytes(), "\r\n" + failureReportLine(Failure(c.failure.message())) + "\r\n");
    EXPECT_EQ(screen.errors(), c.line + "\n");
  }

  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::piped("");
  reportFailure(console, Failure::operatorBreak(), keyboard, std::nullopt);
  EXPECT_EQ(screen.errors(), "");
}

TEST(FailureReportTest, TheAddressHasItsFixedForm) {
  std::string line = failureReportLine(Failure(message::kDiskFull));
  EXPECT_TRUE(std::regex_match(
      line, std::regex("Disk full in module ZENTRA2  at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << line;
}

}  // namespace
}  // namespace zentra
