#include "usage/daily_totals.h"

#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "textio/numeric_value.h"

namespace zentra {

// Through a piece the sums are held as doubles, each the whole number its
// total holds, so that each call costs an addition and a rounding per field
// and the five sums go on side by side.
void DailyTotalsSum::take(std::span<const LogonRecord> calls) {
  constexpr size_t kFields = std::size(kSummedFields);
  std::array<double, kFields> sums;
  for (size_t k = 0; k < kFields; ++k)
    sums[k] = sums_.*kSummedFields[k].total;
  size_t overflowing = kFields;
  for (const LogonRecord& call : calls) {
    if (overflow_ || overflowing < kFields)
      break;
    ++calls_;
    for (size_t k = 0; k < kFields; ++k) {
      double sum = roundHalfEven(call.*kSummedFields[k].value + sums[k]);
      if (!(sum >= std::numeric_limits<int32_t>::min() &&
            sum <= std::numeric_limits<int32_t>::max())) {
        overflowing = k;
        break;
      }
      sums[k] = sum;
    }
  }
  for (size_t k = 0; k < kFields; ++k)
    sums_.*kSummedFields[k].total = static_cast<int32_t>(sums[k]);
  if (overflowing < kFields)
    overflow_ = Failure(message::kOverflow, std::string(kSummedFields[overflowing].name));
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
