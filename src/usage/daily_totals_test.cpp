#include "usage/daily_totals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "testing/logon_items.h"

namespace zentra {
namespace {

/// The totals of `items`, taken call by call.
DailyTotals totalsOf(const std::vector<std::string>& items) {
  DailyTotalsSum sum;
  for (const LogonRecord& call : callsOf(items))
    sum.take(call);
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
    DailyTotals t = totalsOf(c.items);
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

  const std::string read = logonItem("", "", "", "1E9");
  struct Case {
    std::vector<std::string> items;
    std::string_view subject;
  } cases[] = {
      {{read, read, read}, "the total of messages read"},
      // Two sums leave the range on one call: the first in the list is named.
      {{logonItem("", "", "", "", "", "9E9", "9E9")}, "the total of uploads"},
      // No call after the first overflow is added, so a later one cannot
      // name another sum.
      {{read, read, read, logonItem("", "", "9E9")}, "the total of messages read"},
  };
  for (const Case& c : cases) {
    try {
      totalsOf(c.items);
      ADD_FAILURE() << "no overflow: " << c.subject;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::kOverflow);
      EXPECT_EQ(failure.subject(), c.subject);
    }
  }
}

// The edges of the 32-bit range, reached by whole calls: a sum is checked
// after its rounding, so a half beyond the edge may round back onto it.
TEST(ComputeTotalsTest, SumsHoldExactlyThe32BitRange) {
  constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
  struct Case {
    double value;
    std::optional<int32_t> total;  // none: the sum overflows
  } cases[] = {
      {2147483647, 2147483647},   {2147483648, {}},   {-2147483648, kLowest},   {-2147483649, {}},
      {2147483646.5, 2147483646}, {2147483647.5, {}}, {-2147483648.5, kLowest}, {std::nan(""), {}},
  };
  for (const Case& c : cases) {
    LogonRecord call;
    call.downloads = c.value;
    DailyTotalsSum sum;
    sum.take(call);
    if (c.total) {
      EXPECT_EQ(sum.totals().downloads, *c.total) << c.value;
    } else {
      EXPECT_THROW(sum.totals(), Failure) << c.value;
    }
  }
}

}  // namespace
}  // namespace zentra
