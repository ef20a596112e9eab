#include "usage/daily_totals.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "logon/logon_list.h"
#include "textio/numeric_value.h"

namespace zentra {
namespace {

void addInReals(int32_t& sum, std::string_view field, std::string_view total) {
  sum = roundToInt32(numericValue(field) + sum, total);
}

// A whole field added to a whole sum needs no rounding; adding in whole
// numbers keeps a million calls from waiting on each conversion. Kept small
// and inline so that the five sums of a record proceed side by side.
inline void addTo(int32_t& sum, std::string_view field, std::string_view total) {
  constexpr size_t kCounterWidth = 3;
  int64_t whole = shortWholeValue<kCounterWidth>(field);
  if (whole >= 0 && sum + whole <= std::numeric_limits<int32_t>::max()) {
    sum = static_cast<int32_t>(sum + whole);
    return;
  }
  addInReals(sum, field, total);
}

}  // namespace

DailyTotals computeTotals(const LogonTable& table) {
  DailyTotals totals;
  int32_t minutesSum = 0;
  for (const LogonRecord& record : table.records) {
    addTo(minutesSum, record.minutesText(), "the total of minutes");
    addTo(totals.messagesRead, record.readText(), "the total of messages read");
    addTo(totals.messagesPosted, record.postedText(), "the total of messages posted");
    addTo(totals.uploads, record.uploadText(), "the total of uploads");
    addTo(totals.downloads, record.downloadText(), "the total of downloads");
  }
  const int64_t count = table.logonCount();
  if (count > 0) {
    totals.averageMinutes =
        static_cast<int32_t>(std::floor(static_cast<double>(minutesSum) / count));
  }
  totals.calls = static_cast<int32_t>(count);
  return totals;
}

}  // namespace zentra
