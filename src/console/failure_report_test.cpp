#include "console/failure_report.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/failure.h"
#include "platform/file_names.h"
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
      {Failure::ofFile(message::kFileNotFound, Step::openLogonList, "/sbbs/data/logs/122226.lol",
                       "No such file or directory"),
       "zentra: File not found: /sbbs/data/logs/122226.lol (No such file or directory)"},
      {Failure::ofFile(message::kPathNotFound, Step::openGraph,
                       "/a b~/\x1B[2J\x1F\x7F/\x82\xFF.lol", "Not a directory"),
       "zentra: Path not found: /a b~/\\x1B[2J\\x1F\\x7F/\\x82\\xFF.lol (Not a directory)"},
      // Letters beyond ASCII as the system spells them; C1 controls, overlong
      // forms, surrogates, cut and stray bytes spelt out.
      {Failure::ofFile(message::kPathNotFound, Step::openGraph,
                       "/l\xC3\xB6gs/\xE2\x95\x90/\xF0\x9F\x98\x80/\xC2\x9B"
                       "2J/"
                       "\xC0\xAF/\xED\xA0\x80/\xE2\x95/\xF4\x90\x80\x80/\xC3"),
       "zentra: Path not found: /l\xC3\xB6gs/\xE2\x95\x90/\xF0\x9F\x98\x80/\\xC2\\x9B2J/"
       "\\xC0\\xAF/\\xED\\xA0\\x80/\\xE2\\x95/\\xF4\\x90\\x80\\x80/\\xC3"},
      {Failure(message::kInputPastEnd, Step::readReply, "standard input"),
       "zentra: Input past end of file: standard input"},
      {Failure(message::kOverflow, Step::sumCalls, "the total of uploads"),
       "zentra: Overflow: the total of uploads"},
      {Failure(message::kOutOfMemory), "zentra: Out of memory"},
  };
  // The names here are as the line shows them; how a relative one is
  // joined to the working directory is the system's (see fullName).
  for (const Case& c : cases)
    EXPECT_EQ(failureErrorLine(c.failure, ""), c.line);
}

// The report goes to the console and the line to standard error; a break
// shows only behind what was typed.
TEST(FailureReportTest, TheLineGoesToStandardError) {
  Failure overflow(message::kOverflow, Step::sumCalls, "the total of uploads");
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::piped("");
  reportFailure(console, overflow, keyboard, std::nullopt);
  EXPECT_EQ(screen.bytes(), "\r\n" + failureReportLine(overflow) + "\r\n");
  EXPECT_EQ(screen.errors(), failureErrorLine(overflow, "") + "\n");

  RecordingConsole broken;
  OutputChannel brokenConsole = consoleChannel(broken);
  reportFailure(brokenConsole, Failure::operatorBreak(), keyboard, std::nullopt);
  EXPECT_EQ(broken.errors(), "");
}

// A file is named where the program looked for it, the working directory
// in front of a relative name; what is not a file is named as it is.
TEST(FailureReportTest, AFileIsNamedInFull) {
  const std::string_view directory = "/sbbs/ctrl";
  EXPECT_EQ(failureErrorLine(Failure::ofFile(message::kFileNotFound, Step::openSettings,
                                             "zentra.dat", "No such file or directory"),
                             directory),
            "zentra: File not found: " + fullName(directory, "zentra.dat") +
                " (No such file or directory)");
  EXPECT_NE(fullName(directory, "zentra.dat"), "zentra.dat");
  EXPECT_EQ(failureErrorLine(Failure(message::kInputPastEnd, Step::readReply, "standard input"),
                             directory),
            "zentra: Input past end of file: standard input");
}

// A long name keeps both its ends, the file's own name among them, cut
// only between whole characters; the bytes are counted as the system was
// given them, before any is spelt out.
TEST(FailureReportTest, ALongNameShowsItsFirstAndLastHundredBytes) {
  const std::string h(100, 'h'), t(100, 't'), kEllipsis = "\u2026";
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {std::string(200, 'a'), std::string(200, 'a')},
      {h + "m" + t, h + kEllipsis + t},
      // A character across either cut stays out whole.
      {h.substr(1) + "\xC3\xA9" + "mid" + "\xE2\x95\x90" + t.substr(1),
       h.substr(1) + kEllipsis + t.substr(1)},
      {h.substr(3) + "\xF0\x9F\x98\x80" + "mid" + t, h.substr(3) + kEllipsis + t},
      // A byte that is no UTF-8 is a character of its own.
      {h.substr(1) + "\xFF" + "mid" + "\x80" + t.substr(1),
       h.substr(1) + "\xFF" + kEllipsis + "\x80" + t.substr(1)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shortenedName(c.name), c.shown) << c.name.size();

  // Shortened first, then spelt out.
  std::string name = "/sbbs/" + std::string(300, '\x1B') + "/031495.lol";
  auto escapes = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
      text += "\\x1B";
    return text;
  };
  EXPECT_EQ(failureErrorLine(Failure::ofFile(message::kFileNotFound, Step::openLogonList, name,
                                             "No such file or directory"),
                             "/board"),
            "zentra: File not found: /sbbs/" + escapes(94) + kEllipsis + escapes(89) +
                "/031495.lol (No such file or directory)");
}

TEST(FailureReportTest, TheAddressHasItsFixedForm) {
  std::string line = failureReportLine(Failure(message::kDiskFull, Step::writeGraph));
  EXPECT_TRUE(std::regex_match(
      line, std::regex("Disk full in module ZENTRA2  at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << line;
}

// The address tells the steps apart, above all those that fail with the
// same message: the settings file and the list not found, the LOGS
// directory and the graph's directory missing.
TEST(FailureReportTest, EachStepHasAnAddressOfItsOwn) {
  const Step steps[] = {Step::anywhere,           Step::takeIdentity,
                        Step::openSettings,       Step::readSettings,
                        Step::openLogonList,      Step::readLogonList,
                        Step::countCalls,         Step::sumCalls,
                        Step::openGraph,          Step::writeGraph,
                        Step::readReply,          Step::readKey,
                        Step::openStoredSettings, Step::writeStoredSettings,
                        Step::openEarlierList,    Step::readEarlierList,
                        Step::openWeek,           Step::writeWeek};
  std::set<std::string> addresses;
  for (Step step : steps)
    addresses.insert(failureReportLine(Failure(message::kFileNotFound, step)));
  EXPECT_EQ(addresses.size(), std::size(steps));
}

}  // namespace
}  // namespace zentra
