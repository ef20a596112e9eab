#include "usage/daily_totals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failure.h"
#include "testing/logon_items.h"

namespace zentra {
namespace {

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
    DailyTotals t = computeTotals(tableOf(c.items));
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
  DailyTotals t = computeTotals(tableOf(busy));
  EXPECT_EQ(t.calls, 1000);
  EXPECT_EQ(t.averageMinutes, 999);
  EXPECT_EQ(t.messagesRead, 999000);

  std::vector<std::string> huge = {logonItem("", "", "", "1E9"), logonItem("", "", "", "1E9"),
                                   logonItem("", "", "", "1E9")};
  try {
    computeTotals(tableOf(huge));
    ADD_FAILURE() << "no overflow";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kOverflow);
  }
}

}  // namespace
}  // namespace zentra
