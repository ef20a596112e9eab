// End to end: the built program on a pseudo-terminal, keys typed as an
// operator's terminal sends them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "settings/settings_file.h"
#include "settings/setup_dialogue.h"
#include "testing/pty_session.h"
#include "testing/sample_settings.h"
#include "testing/scratch_board.h"
#include "testing/short_hold.h"
#include "testing/string_source.h"
#include "testing/terminal_screen.h"

namespace zentra {
namespace {

// Code page 437's 0xAF as the terminal shows it.
const std::string kMarker = "\xC2\xBB";

class TerminalSessionTest : public ::testing::Test {
 protected:
  /// Goes through set-up with the drive c, `pathKeys` for the path (bursts
  /// apart in time) and Enter everywhere else; `confirmKeys` answer the
  /// first confirmation. The wait status of the run.
  int runDialogue(PtySession& session, const std::vector<std::string>& pathKeys,
                  const std::vector<std::string>& confirmKeys = {"y"}) {
    if (!reachPath(session))
      return -1;
    session.sendBursts(pathKeys);
    return finishAfterPath(session, confirmKeys);
  }

  /// Waits for `prompt`; a failure names it, for helpers that go on to
  /// report only how the run ended.
  static bool shows(PtySession& session, std::string_view prompt) {
    ::testing::AssertionResult seen = session.waitFor(prompt);
    if (!seen)
      ADD_FAILURE() << seen.message();
    return seen;
  }

  /// Answers the drive with c and waits for the path's question.
  static bool reachPath(PtySession& session) {
    if (!shows(session, " " + kMarker + " "))
      return false;
    session.send("c\r");
    return shows(session, "Path = ");
  }

  /// Ends the path's reply with Enter and goes through the rest of set-up.
  static int finishAfterPath(PtySession& session, const std::vector<std::string>& confirmKeys) {
    session.send("\r");
    if (!shows(session, "LOGS directory?"))
      return -1;
    session.sendBursts(confirmKeys);
    if (!shows(session, "GRAPH.ASC."))
      return -1;
    session.send("\r");
    if (!shows(session, "destination correct?"))
      return -1;
    session.send("y");
    if (!shows(session, "Label Color 1"))
      return -1;
    session.send(std::string(kColourQuestionCount, '\r'));
    return session.waitForEnd();
  }

  std::string storedPath() const {
    return parseSettings(stringSource(readFile(board / "zentra.dat"))).logsPath;
  }

  static bool exitedWith(int status, int code) {
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == code;
  }

  ScratchBoard board;
};

const std::string kLeft = "\x1B[D", kRight = "\x1B[C", kUp = "\x1B[A";

TEST_F(TerminalSessionTest, EditingKeysShapeTheReply) {
  struct Case {
    std::vector<std::string> keys;
    std::string stored;
  } cases[] = {
      {{"abc\x1B[H"
        "X"},
       "Xbc"},
      {{"abc\x1BOH\x1B[2~XY\x1B[2~Z"}, "XYZbc"},
      {{"abc\x7F"}, "ab"},
      {{"abc\x08\x08"}, "a"},
      {{"abc\x1B[1~\x1B[3~"}, "bc"},
      {{"abc" + kLeft + "X"}, "abX"},
      {{"abc\x1B[7~" + kRight + "X"}, "aXc"},
      {{"abc\x1B[H\x1B[F"
        "d\x1B[1~\x1B[4~"
        "e"},
       "abcde"},
      {{"abc", "\x1B", "d"}, "d"},
      {{"\xC3\xA9\xC2\xB0\xE2\x82\xAC"}, "\x82\xF8"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(board / "zentra.dat");
    PtySession session(board.dir(), {});
    ASSERT_TRUE(session.started());
    int status = runDialogue(session, c.keys);
    std::string label = testing::PrintToString(c.keys);
    EXPECT_TRUE(exitedWith(status, 0)) << label << session.output();
    EXPECT_EQ(storedPath(), c.stored) << label;
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << label;
  }
}

// Letters and digits in turn, so that a character drawn in the wrong cell
// shows.
std::string sample(size_t length, size_t from = 0) {
  const std::string cycle = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (size_t i = from; i < from + length; ++i)
    text += cycle[i % cycle.size()];
  return text;
}

std::string repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i)
    keys += key;
  return keys;
}

/// Checks that the screen shows `line` from the last row that begins with
/// its first seven characters down, nothing below it, and the cursor where
/// the next key acts on character `index`.
void expectShows(const TerminalScreen& screen, const std::string& line, size_t index, int columns,
                 const std::string& label) {
  int top = screen.rows() - 1;
  while (top > 0 && screen.row(top).rfind(line.substr(0, 7), 0) != 0)
    --top;
  std::vector<std::string> rows = consoleRows(line, columns);
  for (int y = top; y < screen.rows(); ++y) {
    size_t k = static_cast<size_t>(y - top);
    EXPECT_EQ(screen.row(y), k < rows.size() ? rows[k] : "") << label << " row " << k;
  }
  Cell cursor = cursorFrom(screen, top);
  EXPECT_TRUE(cursorAt(cursor, index, line.size(), columns))
      << label << ": cursor on " << cursor.row << "," << cursor.column;
}

// A reply longer than a row at the widths operators' terminals have, and a
// resize halfway through, in either direction; after every step the screen
// must show the reply that Enter stores, with the cursor where the next
// key acts. Ctrl+G rings the bell and changes nothing, which tells when
// the program has taken the keys before it.
TEST_F(TerminalSessionTest, TheScreenShowsTheReplyAtEveryWidth) {
  const std::string kHome = "\x1B[H", kEnd = "\x1B[F", kDel = "\x1B[3~", kIns = "\x1B[2~",
                    kBell = "\x07";
  struct Step {
    std::string keys;
    std::string reply;
    size_t cursor;
  };
  std::vector<Step> steps;
  std::string reply = sample(130);
  steps.push_back({reply, reply, 130});
  reply[0] = 'X';
  steps.push_back({kHome + "X", reply, 1});
  // Onto the first cell of the second row.
  reply[73] = 'Y';
  steps.push_back({repeated(kRight, 72) + "Y", reply, 74});
  reply.erase(127);
  steps.push_back({kEnd + "\x7F\x7F\x7F", reply, 127});
  reply.erase(123, 1);
  steps.push_back({repeated(kLeft, 4) + kDel, reply, 123});
  const size_t kResizedBefore = steps.size();
  reply.insert(123, "QRS");
  steps.push_back({kIns + "QRS" + kIns, reply, 126});
  // The last cell of a 60-column row.
  reply.erase(52, 1);
  steps.push_back({kHome + repeated(kRight, 52) + kDel, reply, 52});
  // To the end of the second row exactly.
  std::string tail = sample(153 - reply.size(), 7);
  reply += tail;
  steps.push_back({kEnd + tail, reply, 153});
  steps.push_back({kLeft + kRight, reply, 153});

  struct Width {
    int columns;
    int resizedTo;
  } widths[] = {{60, 100}, {80, 60}, {100, 132}, {132, 80}};
  for (const Width& w : widths) {
    std::filesystem::remove(board / "zentra.dat");
    PtySession session(board.dir(), {}, w.columns);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(reachPath(session)) << w.columns;
    TerminalScreen screen(w.columns, PtySession::kRows);
    size_t seen = 0;
    auto look = [&] {
      screen.feed(std::string_view(session.output()).substr(seen));
      seen = session.output().size();
    };
    int columns = w.columns;
    for (size_t i = 0; i < steps.size(); ++i) {
      std::string label = std::to_string(w.columns) + " columns, step " + std::to_string(i);
      if (i == kResizedBefore) {
        look();
        columns = w.resizedTo;
        session.resize(columns);
        screen.resize(columns);
        ASSERT_TRUE(session.waitFor("\x1B[2J")) << label;
      }
      session.send(steps[i].keys + kBell);
      ASSERT_TRUE(session.waitFor("\a")) << label;
      look();
      expectShows(screen, "Path = " + steps[i].reply, 7 + steps[i].cursor, columns, label);
    }
    EXPECT_TRUE(exitedWith(finishAfterPath(session, {"y"}), 0)) << w.columns << session.output();
    EXPECT_EQ(storedPath(), reply) << w.columns;
  }
}

TEST_F(TerminalSessionTest, KeysPastTheLimitRingTheBell) {
  PtySession session(board.dir(), {});
  int status = runDialogue(session, {std::string(260, 'a')});
  EXPECT_TRUE(exitedWith(status, 0)) << session.output();
  EXPECT_EQ(storedPath(), std::string(255, 'a'));
  // Five for the refused keys, five that the dialogue always rings.
  EXPECT_EQ(std::count(session.output().begin(), session.output().end(), '\a'), 10);
  EXPECT_TRUE(sameMode(session.mode(), session.initialMode()));
}

// A night run at a terminal clears away what the screen held before, and
// then shows all that a log of the same night gets, to its last line: no
// byte of it may still wait in a buffer when the program ends. One call
// runs on for longer than any buffer, to be shown whole all the same. A
// bell and a terminal control in it reach the log as they are, and the
// terminal only as their glyphs: the terminal neither rings nor clears.
TEST_F(TerminalSessionTest, ANightShowsOnAClearedScreenAllThatALogGets) {
  const std::string kMoment = "1995-03-15 12:00:00";
  const int kRows = 2000;
  std::string calls = readFile(std::string(ZENTRA_SOURCE_DIR) + "/sample/calls.lol");
  size_t firstEnd = calls.find("\r\n");
  writeFile(board / "logs/031495.lol", calls.substr(0, firstEnd) + "\a\x1B[2J" +
                                           std::string(100000, 'x') + calls.substr(firstEnd));
  writeFile(board / "zentra.dat", sampleSettings(board.boardPath("logs"), "graph.asc"));
  RunResult logged = board.run("/", kMoment.substr(0, 10));
  ASSERT_EQ(logged.status, 0) << logged.console << logged.errors;
  // The log is whole when it ends as the graph file does.
  std::string graph = readFile(board / "graph.asc");
  size_t lastLine = graph.rfind("\r\n", graph.find_last_not_of("\r\n")) + 2;
  ASSERT_TRUE(logged.console.ends_with(graph.substr(lastLine))) << logged.console;
  ASSERT_NE(logged.console.find("\a\x1B[2J"), std::string::npos);
  std::string glyphs;
  appendTerminalText(glyphs, logged.console);
  TerminalScreen expected(80, kRows);
  expected.feed(glyphs);

  // The program takes the scratch board's fake clock from its environment.
  setenv("FAKETIME", ("@" + kMoment).c_str(), 1);
  setenv("LD_PRELOAD", ZENTRA_FAKETIME_LIBRARY, 1);
  PtySession session(board.dir(), {"/"});
  unsetenv("FAKETIME");
  unsetenv("LD_PRELOAD");
  ASSERT_TRUE(session.started());
  EXPECT_TRUE(exitedWith(session.waitForEnd(), 0));
  TerminalScreen screen(80, kRows);
  for (int i = 0; i < 30; ++i)
    screen.feed("what the terminal showed before\r\n");
  screen.feed(session.output());
  for (int y = 0; y < screen.rows(); ++y)
    ASSERT_EQ(screen.row(y), expected.row(y)) << "row " << y;
  EXPECT_EQ(screen.cursorRow(), expected.cursorRow());
  EXPECT_EQ(session.output().find('\a'), std::string::npos);
  EXPECT_NE(session.output().find("\u2022\u2190[2J"), std::string::npos);
}

// A terminal does not move to a new row by itself when the reply is
// taken: whatever follows Enter, the next question or "Redo from start",
// must start a row of its own.
TEST_F(TerminalSessionTest, EnterEndsTheRowOfTheReply) {
  PtySession session(board.dir(), {});
  int status = runDialogue(session, {"a,b\r\\logs"});
  EXPECT_TRUE(exitedWith(status, 0)) << session.output();
  EXPECT_EQ(storedPath(), "\\logs");
  // Tall enough that no row of the dialogue scrolls away.
  TerminalScreen screen(80, 200);
  screen.feed(session.output());
  struct Case {
    std::string row;
    std::string next;  // what the row after it begins with
  } cases[] = {
      {" " + kMarker + " c", "Enter the complete path"},
      {"Path = a,b", "Redo from start"},
      {"Redo from start", "Path = \\logs"},
  };
  for (const Case& c : cases) {
    int y = 0;
    while (y + 1 < screen.rows() && screen.row(y) != c.row)
      ++y;
    ASSERT_LT(y + 1, screen.rows()) << "no row " << c.row;
    EXPECT_EQ(screen.row(y + 1).rfind(c.next, 0), 0u) << c.row << " | " << screen.row(y + 1);
  }
}

TEST_F(TerminalSessionTest, AConfirmationPassesOverAnArrowKey) {
  PtySession session(board.dir(), {});
  int status = runDialogue(session, {"\\logs"}, {kUp, "y"});
  EXPECT_TRUE(exitedWith(status, 0)) << session.output();
  EXPECT_EQ(storedPath(), "\\logs");
  size_t first = session.output().find("ZENTRA version 2.0");
  EXPECT_EQ(session.output().find("ZENTRA version 2.0", first + 1), std::string::npos);
  EXPECT_TRUE(sameMode(session.mode(), session.initialMode()));
}

// Also where a dumb terminal edits the line itself and turns Ctrl+C into
// a signal, throwing away the line and, as it may, its echo.
TEST_F(TerminalSessionTest, CtrlCBreaksOffWithoutStoring) {
  struct Case {
    const char* term;
    std::string shown;
  } cases[] = {{nullptr, "ab*Break*\r"}, {"dumb", "*Break*\r"}};
  for (const Case& c : cases) {
    std::string label = c.term ? c.term : "usual";
    PtySession session(board.dir(), {}, 80, PtyLaunch{.term = c.term});
    ASSERT_TRUE(reachPath(session)) << label;
    session.send("ab\x03");
    EXPECT_TRUE(session.waitFor(c.shown)) << label;
    EXPECT_TRUE(session.waitFor("Hit any key to return to system")) << label;
    EXPECT_TRUE(exitedWith(session.pressUntilEnd("x"), 1)) << label << session.output();
    EXPECT_FALSE(std::filesystem::exists(board / "zentra.dat")) << label;
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << label;
  }
}

// In both modes a key typed before the pause is over is dropped, and the
// next one ends the run unseen. Ctrl+C ends it whenever it comes: in
// set-up the operator who breaks off presses it twice, the second time
// before the prompt even shows.
TEST_F(TerminalSessionTest, AFailureWaitsForAFreshKeyOrCtrlC) {
  struct Case {
    std::vector<std::string> args;
    std::string early;  // typed as the failure shows
    std::string late;   // typed once the pause is over; empty when not needed
  } cases[] = {
      {{"/"}, "x", "x"}, {{"/"}, "x", "\x03"}, {{"/"}, "\x03", ""},
      {{}, "x", "x"},    {{}, "x", "\x03"},    {{}, "\x03", ""},
  };
  for (const Case& c : cases) {
    std::string label = testing::PrintToString(c.args) + testing::PrintToString(c.early) +
                        testing::PrintToString(c.late);
    PtySession session(board.dir(), c.args);
    if (c.args.empty()) {
      ASSERT_TRUE(session.waitFor(" " + kMarker + " ")) << label;
      session.send("\x03" + c.early);
    } else {
      ASSERT_TRUE(session.waitFor("Hit any key to return to system")) << label;
      session.send(c.early);
    }
    if (c.late.empty()) {
      EXPECT_TRUE(exitedWith(session.waitForEnd(1000), 1)) << label << session.output();
    } else {
      EXPECT_TRUE(session.stillRunningAfter(1000)) << label;
      EXPECT_TRUE(exitedWith(session.pressUntilEnd(c.late), 1)) << label << session.output();
    }
    // The key that ends the pause is the program's: none is left over for
    // the shell.
    EXPECT_EQ(session.unreadInput(), 0) << label;
    EXPECT_NE(session.output().find("Hit any key to return to system"), std::string::npos)
        << label << session.output();
    std::string tail = session.output().substr(session.output().rfind("system") + 6);
    EXPECT_EQ(tail.find_first_not_of("\r\n"), std::string::npos) << label << tail;
    if (!c.args.empty()) {
      // Standard error is written at once, so the report held for the
      // screen has to go out before it.
      size_t report = session.output().find("File not found in module");
      size_t error = session.output().find("zentra: File not found");
      EXPECT_LT(report, error) << label << session.output();
      EXPECT_LT(error, session.output().find("Hit any key")) << label << session.output();
    }
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << label;
  }
}

int millisecondsSince(std::chrono::steady_clock::time_point start) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count());
}

// The hold's first moments drop what is typed. A key typed halfway through
// them must not end the run, nor be kept for after them; keys pressed
// without a break from the first moment end it only once they are over.
TEST_F(TerminalSessionTest, KeysTypedAsTheHoldBeginsAreDropped) {
  {
    PtySession session(board.dir(), {"/"});
    ASSERT_TRUE(session.waitFor("Hit any key to return to system"));
    std::this_thread::sleep_for(std::chrono::milliseconds(kTypedAheadDropMs / 2));
    session.send("x");
    EXPECT_TRUE(session.stillRunningAfter(kTypedAheadDropMs / 2 + 300)) << session.output();
    EXPECT_TRUE(exitedWith(session.pressUntilEnd("x"), 1)) << session.output();
  }
  PtySession session(board.dir(), {"/"});
  ASSERT_TRUE(session.waitFor("Hit any key to return to system"));
  auto shown = std::chrono::steady_clock::now();
  int status = -1;
  while (status == -1 && millisecondsSince(shown) < 5000) {
    session.send("x");
    status = session.waitForEnd(20);
  }
  int held = millisecondsSince(shown);
  EXPECT_TRUE(exitedWith(status, 1));
  // Measured from when the prompt was seen, which a busy machine delays.
  EXPECT_GE(held, kTypedAheadDropMs / 2);
  EXPECT_LE(held, kTypedAheadDropMs + 2000);
}

// Nobody need be there for a failed night: the hold ends by itself in
// graph mode, while set-up, which a person answers, waits on.
TEST_F(TerminalSessionTest, AFailedGraphRunStopsHoldingByItself) {
  const PtyLaunch shortHold{.program = ZENTRA_SHORT_HOLD_BINARY};
  {
    PtySession session(board.dir(), {"/"}, 80, shortHold);
    ASSERT_TRUE(session.waitFor("Hit any key to return to system"));
    auto shown = std::chrono::steady_clock::now();
    int status = session.waitForEnd(kShortGraphHoldMs + 3000);
    EXPECT_TRUE(exitedWith(status, 1)) << session.output();
    EXPECT_GE(millisecondsSince(shown), kShortGraphHoldMs / 2);
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode()));
  }
  PtySession session(board.dir(), {}, 80, shortHold);
  ASSERT_TRUE(session.waitFor(" " + kMarker + " "));
  session.send("\x03");
  ASSERT_TRUE(session.waitFor("Hit any key to return to system"));
  EXPECT_TRUE(session.stillRunningAfter(kShortGraphHoldMs + 1000));
  EXPECT_TRUE(exitedWith(session.pressUntilEnd("x"), 1)) << session.output();
}

// A job started with "&" would be stopped for good by a change of the
// terminal's modes, and waits for no one.
TEST_F(TerminalSessionTest, AFailedRunInTheBackgroundNeitherWaitsNorTouchesTheTerminal) {
  PtySession session(board.dir(), {"/"}, 80, PtyLaunch{.background = true});
  EXPECT_TRUE(exitedWith(session.waitForEnd(5000), 1)) << session.output();
  EXPECT_NE(session.output().find("File not found"), std::string::npos) << session.output();
  EXPECT_EQ(session.output().find("Hit any key"), std::string::npos) << session.output();
  EXPECT_TRUE(sameMode(session.mode(), session.initialMode()));
}

// Stopped while it waits after a failure and continued in the background,
// as `bg` does, the run may neither read the keys nor set the terminal's
// modes, which would stop it for good: it gives up waiting at once, in the
// pause that drops keys typed ahead or after it, and writes nothing more.
// The terminal keeps the mode the stop gave back.
TEST_F(TerminalSessionTest, AFailureWaitContinuedInTheBackgroundGivesUpAtOnce) {
  for (int afterMs : {0, kTypedAheadDropMs + 300}) {
    PtySession session(board.dir(), {"/"}, 80, PtyLaunch{.asJob = true});
    ASSERT_TRUE(session.waitFor("Hit any key to return to system")) << afterMs;
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.waitForStop()) << afterMs;
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << afterMs;
    size_t shown = session.output().size();
    session.continueInBackground();
    EXPECT_TRUE(exitedWith(session.waitForEnd(3000), 1)) << afterMs << session.output();
    EXPECT_EQ(session.output().substr(shown), "") << afterMs;
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << afterMs;
  }
}

// Stopped at a reply, by Ctrl+Z or a SIGTSTP from outside, the program
// gives the terminal its own mode back for the shell; continued, it takes
// raw mode again and draws the prompt and the reply anew on a row of their
// own, and editing goes on where it was.
TEST_F(TerminalSessionTest, AStopAtAReplyGivesTheTerminalBackAndGoingOnRedrawsIt) {
  for (bool byKey : {true, false}) {
    std::filesystem::remove(board / "zentra.dat");
    PtySession session(board.dir(), {}, 80, PtyLaunch{.asJob = true});
    ASSERT_TRUE(reachPath(session)) << byKey;
    session.send("abc" + kLeft);
    session.send("\x07");
    ASSERT_TRUE(session.waitFor("\a")) << byKey;
    if (byKey)
      session.send("\x1A");
    else
      kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.waitForStop()) << byKey << session.output();
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << byKey;
    kill(session.pid(), SIGCONT);
    EXPECT_TRUE(session.waitFor("\r\nPath = abc")) << byKey;
    session.send("X\x07");
    ASSERT_TRUE(session.waitFor("\a")) << byKey;
    EXPECT_FALSE(sameMode(session.mode(), session.initialMode())) << byKey;
    EXPECT_TRUE(exitedWith(finishAfterPath(session, {"y"}), 0)) << byKey << session.output();
    EXPECT_EQ(storedPath(), "abX") << byKey;
    EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << byKey;
  }
  // Stopped and continued while it waits for a confirming key, it has no
  // reply to draw anew: the next reply's prompt shows once.
  std::filesystem::remove(board / "zentra.dat");
  PtySession session(board.dir(), {}, 80, PtyLaunch{.asJob = true});
  ASSERT_TRUE(reachPath(session));
  session.send("\r");
  ASSERT_TRUE(shows(session, "LOGS directory?"));
  kill(session.pid(), SIGTSTP);
  ASSERT_TRUE(session.waitForStop()) << session.output();
  kill(session.pid(), SIGCONT);
  session.send("y");
  ASSERT_TRUE(shows(session, "GRAPH.ASC."));
  session.send("\r");
  ASSERT_TRUE(shows(session, "destination correct?"));
  const std::string& shown = session.output();
  size_t question = shown.rfind("GRAPH.ASC.");
  std::string_view reply(shown.data() + question, shown.rfind("destination correct?") - question);
  size_t prompts = 0;
  for (size_t at = reply.find("\xC2\xBB "); at != std::string_view::npos;
       at = reply.find("\xC2\xBB ", at + 1))
    ++prompts;
  EXPECT_EQ(prompts, 1u) << shown;
}

// A dumb terminal gets no controls at all, and edits the reply itself: the
// mode stays its own while a reply is typed, and Backspace is its own. What
// it hands over still meets the reply's rules: the code page, the refused
// end-of-file byte and the length.
TEST_F(TerminalSessionTest, ADumbTerminalEditsTheReplyItselfUnderTheSameRules) {
  PtySession session(board.dir(), {}, 80, PtyLaunch{.term = "dumb"});
  ASSERT_TRUE(reachPath(session));
  EXPECT_TRUE(sameMode(session.mode(), session.initialMode()));
  std::string typed = "x\x7F\xC3\xA9\xE2\x86\x92" + std::string(260, 'a');
  session.send(typed);
  EXPECT_TRUE(exitedWith(finishAfterPath(session, {"y"}), 0)) << session.output();
  EXPECT_EQ(storedPath(), "\x82" + std::string(254, 'a'));
  EXPECT_EQ(session.output().find('\x1B'), std::string::npos) << session.output();
  // One for the arrow, six past the limit, five that the dialogue rings.
  EXPECT_EQ(std::count(session.output().begin(), session.output().end(), '\a'), 12);
  // Laid out on the 80-column screen from the row the terminal began.
  EXPECT_NE(session.output().find("\ac:\xC3\xA9" + std::string(77, 'a') + "\r"), std::string::npos)
      << session.output();
}

TEST_F(TerminalSessionTest, ASignalInRawModeStillRestoresTheTerminal) {
  for (std::string_view term : {"xterm", "dumb"}) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
      std::string label = std::string(term) + " " + std::to_string(signal);
      PtySession session(board.dir(), {}, 80, PtyLaunch{.term = term.data()});
      ASSERT_TRUE(reachPath(session)) << label;
      // A dumb terminal types the reply in its own mode, where Ctrl+C is
      // the program's key; the key that confirms it is read raw again.
      if (term == "dumb") {
        session.send("\r");
        ASSERT_TRUE(session.waitFor("LOGS directory?")) << label;
        for (int wait = 0; wait < 100 && sameMode(session.mode(), session.initialMode()); ++wait)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      EXPECT_FALSE(sameMode(session.mode(), session.initialMode())) << "not raw " << label;
      kill(session.pid(), signal);
      int status = session.waitForEnd();
      EXPECT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == signal) << label;
      EXPECT_TRUE(sameMode(session.mode(), session.initialMode())) << label;
    }
  }
}

// The flags must not cost an operator's terminal its screen.
// A program that loops must fail its test, not fill the disk or the
// memory: what it writes to a file stops at the cap, and a session at a
// terminal ends it once its output passes the cap. `yes` stands in for it.
TEST(OutputCapTest, AProgramThatWritesWithoutEndIsStoppedAtTheCap) {
  if (!std::string(ZENTRA_RUNNER).empty())
    GTEST_SKIP() << "yes is a program of the host, not of the emulated system";
  constexpr uint64_t kCap = 1 << 20;
  ScratchBoard board;
  writeFile(board / ".stdin", "");
  int status = runInDirectory(board.dir(), "", "yes", "", "1995-03-15 12:00:00", "", false, kCap);
  EXPECT_NE(status, 0);
  std::error_code error;
  EXPECT_EQ(std::filesystem::file_size(board / ".stdout", error), kCap);

  PtySession session(board.dir(), {}, 80, PtyLaunch{.program = "/usr/bin/yes", .outputCap = kCap});
  EXPECT_FALSE(session.waitFor("never written"));
  int ended = session.waitForEnd();
  EXPECT_TRUE(ended >= 0 && WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL) << ended;
  EXPECT_LE(session.output().size(), kCap + 4096);
}

TEST(TerminalFlagsTest, HelpAndVersionLeaveTheScreenAsItWas) {
  ScratchBoard board;
  for (const char* flag : {"--help", "--version"}) {
    PtySession session(board.dir(), {flag});
    int status = session.waitForEnd();
    EXPECT_TRUE(status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << flag;
    EXPECT_EQ(session.output().find("\x1b["), std::string::npos) << flag << session.output();
    EXPECT_NE(session.output().find("zentra"), std::string::npos) << flag << session.output();
  }
}

}  // namespace
}  // namespace zentra
