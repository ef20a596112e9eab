#include "usage/daily_totals.h"

#include <cmath>
#include <limits>
#include <string>

#include "logon/logon_list.h"
#include "textio/numeric_value.h"

namespace zentra {

void DailyTotalsSum::take(std::span<const LogonRecord> calls) {
  struct Sum {
    int32_t& sum;
    const FieldText LogonRecord::*field;
    std::string_view name;
  };
  const Sum sums[] = {
      {minutesSum_, &LogonRecord::minutesText, "the total of minutes"},
      {sums_.messagesRead, &LogonRecord::readText, "the total of messages read"},
      {sums_.messagesPosted, &LogonRecord::postedText, "the total of messages posted"},
      {sums_.uploads, &LogonRecord::uploadText, "the total of uploads"},
      {sums_.downloads, &LogonRecord::downloadText, "the total of downloads"}};
  for (const LogonRecord& call : calls) {
    if (overflow_)
      return;
    ++calls_;
    for (const Sum& s : sums) {
      double sum = roundHalfEven(numericValue((call.*s.field).text()) + s.sum);
      if (!(sum >= std::numeric_limits<int32_t>::min() &&
            sum <= std::numeric_limits<int32_t>::max())) {
        overflow_ = Failure(message::kOverflow, std::string(s.name));
        return;
      }
      s.sum = static_cast<int32_t>(sum);
    }
  }
}

DailyTotals DailyTotalsSum::totals() const {
  if (overflow_)
    throw *overflow_;
  DailyTotals totals = sums_;
  if (calls_ > 0)
    totals.averageMinutes =
        static_cast<int32_t>(std::floor(static_cast<double>(minutesSum_) / calls_));
  totals.calls = static_cast<int32_t>(calls_);
  return totals;
}

}  // namespace zentra
