#include "usage/daily_totals.h"

#include <cmath>
#include <limits>
#include <string>

#include "textio/numeric_value.h"

namespace zentra {

void DailyTotalsSum::take(std::span<const LogonRecord> calls) {
  for (const LogonRecord& call : calls) {
    if (overflow_)
      return;
    ++calls_;
    for (const SummedField& s : kSummedFields) {
      int32_t& total = sums_.*s.total;
      double sum = roundHalfEven(call.*s.value + total);
      if (!(sum >= std::numeric_limits<int32_t>::min() &&
            sum <= std::numeric_limits<int32_t>::max())) {
        overflow_ = Failure(message::kOverflow, std::string(s.name));
        return;
      }
      total = static_cast<int32_t>(sum);
    }
  }
}

DailyTotals DailyTotalsSum::totals() const {
  if (overflow_)
    throw *overflow_;
  DailyTotals totals = sums_;
  if (calls_ > 0)
    totals.averageMinutes =
        static_cast<int32_t>(std::floor(static_cast<double>(sums_.minutes) / calls_));
  totals.calls = static_cast<int32_t>(calls_);
  return totals;
}

}  // namespace zentra
