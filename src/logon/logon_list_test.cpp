#include "logon/logon_list.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "testing/recording_sink.h"
#include "testing/scratch_board.h"
#include "textio/numeric_value.h"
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

/// A line whose fields hold `texts`, in the order of LogonFields, each put
/// at its first column over a line of blanks.
std::string lineWithFields(std::array<std::string_view, 7> texts) {
  const FieldColumns columns[] = {kTimeOnColumns, kTimeOffColumns, kMinutesColumns, kReadColumns,
                                  kPostedColumns, kUploadColumns,  kDownloadColumns};
  std::string line(kLastFieldColumn, ' ');
  for (size_t k = 0; k < texts.size(); ++k)
    line.replace(columns[k].firstColumn - 1, texts[k].size(), texts[k]);
  return line;
}

// The hour is read from the first two bytes of a time, the minute from the
// last two, and a time of one byte or none gives itself for both.
TEST(LogonRecordTest, ClockTimesReadTheEndsOfTheirText) {
  struct Case {
    std::string_view text;
    int hour, minute;
  } cases[] = {{"09:15", 9, 15}, {"7:5", 7, 0}, {"09:", 9, 9},     {"12:3", 12, 0},
               {"9", 9, 9},      {"", 0, 0},    {"1.5:2.5", 1, 0}, {"&H1:3", 0, 0},
               {" 9: 5", 9, 5},  {"2.5", 2, 0}};
  for (const Case& c : cases) {
    ClockTime time = clockTime(c.text);
    EXPECT_EQ(time.hour, c.hour) << c.text;
    EXPECT_EQ(time.minute, c.minute) << c.text;
  }
}

// A record holds what its line's cut fields read as, however far the line
// runs and whatever bytes the fields hold; nothing past the line's end is
// read, though here the bytes there are digits.
TEST(LogonRecordTest, ARecordHoldsTheValuesOfItsCutFields) {
  const std::string lines[] = {
      callLine(),
      lineWithFields({"7:5", "23:59", "1 2", "1.5", "2.5", "&H1", "-3"}),
      lineWithFields({"1.5:2", "&H1:3", "7", "\t4", "1e1", "x", "+1"}),
      lineWithFields({"9", "1:2.5", "", "  ", "01", "009", "9.9"}),
  };
  for (const std::string& fieldsThenMore : lines) {
    const std::string whole = fieldsThenMore + "999";
    for (size_t length = 0; length <= whole.size(); ++length) {
      std::string_view line = std::string_view(whole).substr(0, length);
      const LogonFields fields = cutFields(line);
      const LogonRecord record = cutRecord(line);
      SCOPED_TRACE(testing::PrintToString(line));
      EXPECT_EQ(record.timeOn.hour, clockTime(fields.timeOn).hour);
      EXPECT_EQ(record.timeOn.minute, clockTime(fields.timeOn).minute);
      EXPECT_EQ(record.timeOff.hour, clockTime(fields.timeOff).hour);
      EXPECT_EQ(record.timeOff.minute, clockTime(fields.timeOff).minute);
      EXPECT_EQ(record.minutes, numericValue(fields.minutesText));
      EXPECT_EQ(record.messagesRead, numericValue(fields.readText));
      EXPECT_EQ(record.messagesPosted, numericValue(fields.postedText));
      EXPECT_EQ(record.uploads, numericValue(fields.uploadText));
      EXPECT_EQ(record.downloads, numericValue(fields.downloadText));
    }
  }
}

/// The calls as the reading hands them on.
struct GatheredCalls : CallFold {
  std::vector<LogonRecord> calls;
  void take(const LogonRecord& call) override { calls.push_back(call); }
};

/// A console that runs `onEcho` the first time a call is echoed.
class EchoWatcher : public ByteSink {
 public:
  explicit EchoWatcher(std::function<void()> onEcho) : onEcho_(std::move(onEcho)) {}
  void write(std::string_view) override {
    if (onEcho_)
      std::exchange(onEcho_, nullptr)();
  }

 private:
  std::function<void()> onEcho_;
};

// The board may still be writing the list while it is read: each call the
// reading finds is echoed, counted and handed on once, the ones written
// after the reading started too.
TEST(LogonListTest, AListThatGrowsWhileReadCountsEachCallOnce) {
  ScratchBoard board;
  const std::string list = (board / "list.lol").string();
  const std::string two = callLine() + "\r\n" + callLine() + "\r\n";
  writeFile(list, two);
  std::string echo;
  OutputChannel console(OutputChannel::Kind::console,
                        std::make_unique<EchoWatcher>([&] { writeFile(list, two + two + two); }));
  GatheredCalls calls;
  EXPECT_EQ(readLogonList(console, list, calls), 6);
  EXPECT_EQ(calls.calls.size(), 6u);
}

// Many calls go on whole and in order, and the echo shows every call; a
// line led by more blanks than a block holds is read again from its start
// and shows as it stands.
TEST(LogonListTest, EveryCallIsEchoedAndHandedOnInOrder) {
  ScratchBoard board;
  const std::string list = (board / "list.lol").string();
  const size_t count = 1500;
  const std::string farIn = std::string(100000, ' ') + "\t" + callLine();
  std::string bytes, shown;
  for (size_t k = 0; k < count; ++k) {
    std::string line = k == 700 ? farIn : callLine();
    line.replace(line.size() - 21, 3, std::to_string(100 + k % 900));
    bytes += line + "\r\n";
    shown += "\r\n" + line + "\r\n";
  }
  writeFile(list, bytes);
  std::string echo;
  OutputChannel console = recordingChannel(OutputChannel::Kind::console, echo);
  GatheredCalls calls;
  EXPECT_EQ(readLogonList(console, list, calls), static_cast<int64_t>(count));
  ASSERT_EQ(calls.calls.size(), count);
  for (size_t k = 0; k < count; ++k)
    ASSERT_EQ(calls.calls[k].minutes, k == 700 ? 0 : static_cast<double>(100 + k % 900)) << k;
  EXPECT_TRUE(echo == shown + "\r\ntotal logons: " + std::to_string(count) + " \r\n");
}

}  // namespace
}  // namespace zentra
