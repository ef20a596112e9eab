#include "logon/logon_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/failure.h"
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
  LogonRecord record = LogonRecord::fromItem(callLine());
  EXPECT_EQ(record.timeOn(), "09:15");
  EXPECT_EQ(record.timeOff(), "09:42");
  EXPECT_EQ(record.minutesText(), " 27");
  EXPECT_EQ(record.readText(), "  3");
  EXPECT_EQ(record.postedText(), "  1");
  EXPECT_EQ(record.uploadText(), "  0");
  EXPECT_EQ(record.downloadText(), "  2");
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
    LogonRecord record = LogonRecord::fromItem(line.substr(0, c.length));
    EXPECT_EQ(record.timeOff(), c.timeOff) << c.length;
    EXPECT_EQ(record.minutesText(), c.minutes) << c.length;
    EXPECT_EQ(record.uploadText(), c.upload) << c.length;
    EXPECT_EQ(record.downloadText(), c.download) << c.length;
  }
  EXPECT_EQ(LogonRecord::fromItem(line + std::string(1000, '9')).downloadText(), "  2");
}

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
    if (c.fails) {
      try {
        readLogonList(console, list);
        ADD_FAILURE() << "a short second reading was taken";
      } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), message::kInputPastEnd);
        EXPECT_EQ(failure.subject(), list);
      }
    } else {
      EXPECT_EQ(readLogonList(console, list).logonCount(), 2);
    }
  }
}

}  // namespace
}  // namespace zentra
