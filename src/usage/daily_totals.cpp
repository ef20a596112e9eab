#include "usage/daily_totals.h"

#include <cmath>
#include <limits>
#include <string>

#include "textio/numeric_value.h"

namespace zentra {
namespace {

// NaN fits no range.
bool fitsTotal(double sum) {
  return sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// A sum is checked before it is stored: a total holds only what fits.
void DailyTotalsSum::take(const LogonRecord& call) {
  if (overflow_)
    return;
  for (size_t k = 0; k < sums_.size(); ++k) {
    double sum = roundHalfEven(sums_[k] + call.*kSummedFields[k].value);
    if (!fitsTotal(sum)) {
      overflow_ = Failure(message::kOverflow, Step::sumCalls, std::string(kSummedFields[k].name));
      return;
    }
    sums_[k] = sum;
  }
  ++calls_;
}

DailyTotals DailyTotalsSum::totals() const {
  if (overflow_)
    throw *overflow_;
  DailyTotals totals;
  for (size_t k = 0; k < sums_.size(); ++k)
    totals.*kSummedFields[k].total = static_cast<int64_t>(sums_[k]);
  if (calls_ > 0)
    totals.averageMinutes =
        static_cast<int64_t>(std::floor(static_cast<double>(totals.minutes) / calls_));
  totals.calls = calls_;
  return totals;
}

DailyTotals summedTotals(std::span<const DailyTotals> days) {
  DailyTotals sum;
  for (const DailyTotals& day : days) {
    sum.calls += day.calls;
    for (const SummedField& field : kSummedFields)
      sum.*field.total += day.*field.total;
  }
  if (sum.calls > 0) {
    // Rounded down, towards minus infinity, as a day's average is.
    sum.averageMinutes = sum.minutes / sum.calls;
    if (sum.minutes % sum.calls != 0 && sum.minutes < 0)
      --sum.averageMinutes;
  }
  return sum;
}

}  // namespace zentra
