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

// The sum is checked before it is stored: a total holds only what fits.
void DailyTotalsSum::take(const LogonRecord& call) {
  if (overflow_)
    return;
  for (const SummedField& field : kSummedFields) {
    double sum = roundHalfEven(call.*field.value + sums_.*field.total);
    if (!fitsTotal(sum)) {
      overflow_ = Failure(message::kOverflow, Step::sumCalls, std::string(field.name));
      return;
    }
    sums_.*field.total = static_cast<int32_t>(sum);
  }
  ++calls_;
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
