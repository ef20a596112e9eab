#include "logon/logon_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <vector>

#include "platform/failure.h"
#include "testing/recording_sink.h"
#include "testing/scratch_board.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

/// A logon line laid out the way boards write them: alias, node, connection,
/// time on and off, then counters of three columns each.
std::string callLine() {
  std::string alias = "Jane Doe";
  alias.resize(25, ' ');
  return alias + "  1 28800    09:15 09:42" + "  27  3  1  0  0  0  2";
}

TEST(LogonRecordTest, FieldsAreCutFromFixedColumns) {
  const std::string line = callLine();
  LogonFields fields = cutFields(line);
  EXPECT_EQ(fields.timeOn, "09:15");
  EXPECT_EQ(fields.timeOff, "09:42");
  EXPECT_EQ(fields.minutesText, " 27");
  EXPECT_EQ(fields.readText, "  3");
  EXPECT_EQ(fields.postedText, "  1");
  EXPECT_EQ(fields.uploadText, "  0");
  EXPECT_EQ(fields.downloadText, "  2");

  LogonRecord record = cutRecord(line);
  EXPECT_EQ(record.timeOn.hour, 9);
  EXPECT_EQ(record.timeOn.minute, 15);
  EXPECT_EQ(record.timeOff.hour, 9);
  EXPECT_EQ(record.timeOff.minute, 42);
  EXPECT_EQ(record.minutes, 27);
  EXPECT_EQ(record.messagesRead, 3);
  EXPECT_EQ(record.messagesPosted, 1);
  EXPECT_EQ(record.uploads, 0);
  EXPECT_EQ(record.downloads, 2);
}

TEST(LogonRecordTest, ShortItemsGivePartialOrEmptyFields) {
  std::string line = callLine();
  struct Case {
    size_t length;
    std::string_view timeOff, minutes, upload, download;
  } cases[] = {
      {38, "", "", "", ""},
      {47, "09:", "", "", ""},
      {49, "09:42", "", "", ""},
      {67, "09:42", " 27", "  ", ""},
      {71, "09:42", " 27", "  0", "  2"},
  };
  for (const Case& c : cases) {
    LogonFields fields = cutFields(std::string_view(line).substr(0, c.length));
    EXPECT_EQ(fields.timeOff, c.timeOff) << c.length;
    EXPECT_EQ(fields.minutesText, c.minutes) << c.length;
    EXPECT_EQ(fields.uploadText, c.upload) << c.length;
    EXPECT_EQ(fields.downloadText, c.download) << c.length;
  }
  const std::string longLine = line + std::string(1000, '9');
  EXPECT_EQ(cutFields(longLine).downloadText, "  2");
}

/// The calls of the second reading, and the size of each piece.
struct GatheredCalls : CallPieces {
  std::vector<LogonRecord> calls;
  std::vector<size_t> pieces;
  void take(std::span<const LogonRecord> piece) override {
    calls.insert(calls.end(), piece.begin(), piece.end());
    pieces.push_back(piece.size());
  }
};

/// A console that runs `onTotal` once the total line is printed, between
/// the two readings of the list.
class TotalWatcher : public ByteSink {
 public:
  explicit TotalWatcher(std::function<void()> onTotal) : onTotal_(std::move(onTotal)) {}
  void write(std::string_view bytes) override {
    if (bytes.find("total logons:") != std::string_view::npos)
      onTotal_();
  }

 private:
  std::function<void()> onTotal_;
};

// The board may still be writing the list, or rotate it, while it is read:
// a second reading that finds fewer calls than the first counted cannot
// fill the records, and more are not read.
TEST(LogonListTest, TheSecondReadingOnlyTakesTheCallsTheFirstCounted) {
  ScratchBoard board;
  const std::string list = (board / "list.lol").string();
  const std::string two = callLine() + "\r\n" + callLine() + "\r\n";
  struct Case {
    std::string second;
    bool fails;
  } cases[] = {{callLine() + "\r\n\r\n  \r\n", true}, {two + two, false}};
  for (const Case& c : cases) {
    writeFile(list, two);
    OutputChannel console(OutputChannel::Kind::console,
                          std::make_unique<TotalWatcher>([&] { writeFile(list, c.second); }));
    GatheredCalls calls;
    if (c.fails) {
      try {
        readLogonList(console, list, calls);
        ADD_FAILURE() << "a short second reading was taken";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), message::kInputPastEnd);
        EXPECT_EQ(failure.subject(), list);
      }
    } else {
      EXPECT_EQ(readLogonList(console, list, calls), 2);
      EXPECT_EQ(calls.calls.size(), 2u);
    }
  }
}

// A list longer than a piece goes on whole and in order, the last piece
// holding what is left, and the echo shows every call.
TEST(LogonListTest, CallsGoOnInPiecesOfAtMostTheTableSize) {
  ScratchBoard board;
  const std::string list = (board / "list.lol").string();
  const size_t count = 2 * kMaxLogons + 3;
  std::string bytes;
  for (size_t k = 0; k < count; ++k) {
    std::string line = callLine();
    line.replace(50, 3, std::to_string(100 + k % 900));
    bytes += line + "\r\n";
  }
  writeFile(list, bytes);
  std::string echo;
  OutputChannel console = recordingChannel(OutputChannel::Kind::console, echo);
  GatheredCalls calls;
  EXPECT_EQ(readLogonList(console, list, calls), static_cast<int64_t>(count));
  EXPECT_EQ(calls.pieces, (std::vector<size_t>{kMaxLogons, kMaxLogons, 3}));
  ASSERT_EQ(calls.calls.size(), count);
  for (size_t k = 0; k < count; ++k)
    ASSERT_EQ(calls.calls[k].minutes, static_cast<double>(100 + k % 900)) << k;
  EXPECT_TRUE(echo.ends_with("\r\n" + bytes.substr(bytes.size() - 73) +
                             "\r\ntotal logons: " + std::to_string(count) + " \r\n"));
}

}  // namespace
}  // namespace zentra
