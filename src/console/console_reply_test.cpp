#include "console/console_reply.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "testing/recording_console.h"
#include "testing/scripted_keyboard.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

const std::string kRedo = "Redo from start\r\n";

struct PipedReply {
  std::string result;
  std::string console;
};

PipedReply askPiped(const std::string& input, std::string_view prompt = "", bool mark = false) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::piped(input);
  std::string result = askItem(console, keyboard, prompt, mark);
  EXPECT_EQ(keyboard.rawDepth, 0);
  return {result, screen.bytes()};
}

TEST(ConsoleReplyTest, RepliesAreFormedAsItemsOrAskedAgain) {
  struct Case {
    std::string reply;
    const char* item;  // nullptr: ill-formed
  } cases[] = {
      {"red", "red"},
      {"  light blue  ", "light blue"},
      {"", ""},
      {"   ", ""},
      {"\t x", "x"},
      {"x\t", "x\t"},
      {"red, blue", nullptr},
      {",", nullptr},
      {"\"red, blue\"", "red, blue"},
      {"\" lead\"", " lead"},
      {"  \"a\"  ", "a"},
      {"\"a\"\t", nullptr},
      {"\"a\"b", nullptr},
      {"\"a\",", nullptr},
      {"\"ab, c", "ab, c"},
      {"\"\"", ""},
      {"\"", ""},
      {"a\"b\"", "a\"b\""},
  };
  for (const Case& c : cases) {
    PipedReply got = askPiped(c.reply + "\rok\r", "Path = ");
    std::string echo = "Path = " + c.reply + "\r\n";
    if (c.item) {
      EXPECT_EQ(got.result, c.item) << c.reply;
      EXPECT_EQ(got.console, echo) << c.reply;
    } else {
      EXPECT_EQ(got.result, "ok") << c.reply;
      EXPECT_EQ(got.console, echo + kRedo + "Path = ok\r\n") << c.reply;
    }
  }
}

TEST(ConsoleReplyTest, PipedBytesAreEchoedAsRead) {
  PipedReply got = askPiped(std::string("a\n\0b\tc\x7F\r", 9), "\xAF ");
  EXPECT_EQ(got.result, "ab\tc\x7F");
  EXPECT_EQ(got.console, "\xAF ab\tc\x7F\r\n");
}

TEST(ConsoleReplyTest, OnlyTheQuestionMarkIsAskedAgain) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::piped("a,b\rz\r");
  console.printText("Grid Color (default is: white) :");
  EXPECT_EQ(askItem(console, keyboard, "", true), "z");
  EXPECT_EQ(screen.bytes(), "Grid Color (default is: white) :? a,b\r\n" + kRedo + "? z\r\n");
}

TEST(ConsoleReplyTest, TheQuestionMarkIsFittedOnItsOwn) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::piped("\r");
  console.printText(std::string(79, 'q'));
  askItem(console, keyboard, "", true);
  EXPECT_EQ(screen.bytes(), std::string(79, 'q') + "\r\n? \r\n");
}

// The end-of-file byte is refused wherever it comes, also past the limit.
TEST(ConsoleReplyTest, PipedBytesPastTheLimitOrThatEndAFileRingTheBell) {
  PipedReply got = askPiped("\x1A" + std::string(257, 'x') + "\x1A\r");
  EXPECT_EQ(got.result, std::string(255, 'x'));
  EXPECT_EQ(got.console, "\a" + std::string(255, 'x') + "\a\a\a\r\n");
}

TEST(ConsoleReplyTest, PipedInputEndingInAReplyLeavesTheEchoAndFails) {
  RecordingConsole screen;
  OutputChannel console = consoleChannel(screen);
  ScriptedKeyboard keyboard = ScriptedKeyboard::piped("ab");
  try {
    askItem(console, keyboard, "Path = ", false);
    FAIL();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kInputPastEnd);
  }
  EXPECT_EQ(screen.bytes(), "Path = ab");
  EXPECT_EQ(keyboard.rawDepth, 0);
}

TEST(ConsoleReplyTest, ReadKeyTakesTheNextCharacter) {
  struct Case {
    bool terminal;
    std::vector<std::string> bursts;
    const char* key;  // nullptr: the failure `failure`
    std::string_view failure;
  } cases[] = {
      {false, {std::string("\n\0y", 3)}, "y", {}},
      {false, {"\rx"}, "\r", {}},
      {false, {"\x03"}, "\x03", {}},
      {false, {"\n"}, nullptr, message::kInputPastEnd},
      {true, {"\x1B[A", "\x1BOP", "\xE2\x82\xACy"}, "y", {}},
      {true, {"\x1B[3~", "\r"}, "\r", {}},
      {true, {"\xC3\xA9"}, "\x82", {}},
      {true, {"\x03"}, nullptr, message::kBreak},
      {true, {""}, nullptr, message::kInputPastEnd},
  };
  for (const Case& c : cases) {
    RecordingConsole screen;
    ScriptedKeyboard keyboard =
        c.terminal ? ScriptedKeyboard::terminal(c.bursts) : ScriptedKeyboard::piped(c.bursts[0]);
    std::string label = testing::PrintToString(c.bursts);
    try {
      EXPECT_EQ(readKey(keyboard), c.key) << label;
      EXPECT_NE(c.key, nullptr) << label;
    } catch (const Failure& failure) {
      EXPECT_EQ(c.key, nullptr) << label;
      EXPECT_EQ(failure.message(), c.failure) << label;
    }
    EXPECT_EQ(screen.bytes(), "") << label;
    EXPECT_EQ(keyboard.rawDepth, 0) << label;
  }
}

}  // namespace
}  // namespace zentra
