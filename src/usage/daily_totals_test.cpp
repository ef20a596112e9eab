#include "usage/daily_totals.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "testing/logon_items.h"

namespace zentra {
namespace {

/// The totals of `items`, taken in pieces of `piece` calls.
DailyTotals totalsOf(const std::vector<std::string>& items, size_t piece = kMaxLogons) {
  std::vector<LogonRecord> calls = callsOf(items);
  DailyTotalsSum sum;
  for (size_t at = 0; at < calls.size(); at += piece)
    sum.take(std::span(calls).subspan(at, std::min(piece, calls.size() - at)));
  return sum.totals();
}

TEST(ComputeTotalsTest, SumsAndAverages) {
  struct Case {
    std::vector<std::string> items;
    DailyTotals totals;
  } cases[] = {
      {{}, {0, 0, 0, 0, 0, 0}},
      {{logonItem("", "", " 45", "  3", "  1", "  0", "  2")}, {1, 45, 3, 1, 0, 2}},
      {{logonItem("", "", "12"), logonItem("", "", "5"), logonItem("", "", "30")},
       {3, 15, 0, 0, 0, 0}},
      {{logonItem("", "", "30"), logonItem("", "", "")}, {2, 15, 0, 0, 0, 0}},
      {{logonItem("", "", "", "2.5"), logonItem("", "", "", "2.5")}, {2, 0, 4, 0, 0, 0}},
      {{logonItem("", "", "", "1.5"), logonItem("", "", "", "1.5")}, {2, 0, 4, 0, 0, 0}},
      {{logonItem("", "", "-7"), logonItem("", "", "0")}, {2, -4, 0, 0, 0, 0}},
      {{logonItem("", "", "", "&HF", "1E2", " 1 ", "- 2")}, {1, 0, 15, 100, 1, -2}},
  };
  for (const Case& c : cases) {
    DailyTotals t = totalsOf(c.items, 2);
    EXPECT_EQ(t.calls, c.totals.calls);
    EXPECT_EQ(t.averageMinutes, c.totals.averageMinutes);
    EXPECT_EQ(t.messagesRead, c.totals.messagesRead);
    EXPECT_EQ(t.messagesPosted, c.totals.messagesPosted);
    EXPECT_EQ(t.uploads, c.totals.uploads);
    EXPECT_EQ(t.downloads, c.totals.downloads);
  }
}

TEST(ComputeTotalsTest, BusyDaysPassSixteenBitsAndOverflowIsReported) {
  std::vector<std::string> busy(1000, logonItem("", "", "999", "999"));
  DailyTotals t = totalsOf(busy);
  EXPECT_EQ(t.calls, 1000);
  EXPECT_EQ(t.averageMinutes, 999);
  EXPECT_EQ(t.messagesRead, 999000);

  std::vector<std::string> huge = {logonItem("", "", "", "1E9"), logonItem("", "", "", "1E9"),
                                   logonItem("", "", "", "1E9")};
  try {
    totalsOf(huge, 1);
    ADD_FAILURE() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kOverflow);
    EXPECT_EQ(failure.subject(), "the total of messages read");
  }
}

}  // namespace
}  // namespace zentra
