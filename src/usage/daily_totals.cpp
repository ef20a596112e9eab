#include "usage/daily_totals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "textio/numeric_value.h"

namespace zentra {
namespace {

constexpr size_t kFields = std::size(kSummedFields);

template <typename Step, size_t... K>
void forEachField(Step step, std::index_sequence<K...>) {
  (step(std::integral_constant<size_t, K>{}), ...);
}

/// Calls `step(k)` for every summed field k in turn, with k a constant, so
/// that the field's member pointers are known where they are used and the
/// sums can stay in registers.
template <typename Step>
void forEachField(Step step) {
  forEachField(step, std::make_index_sequence<kFields>{});
}

bool fitsTotal(double sum) {
  return sum >= std::numeric_limits<int32_t>::min() && sum <= std::numeric_limits<int32_t>::max();
}

}  // namespace

// Through a piece the sums are held as doubles, each the whole number its
// total holds, so that each call costs an addition and a rounding per field
// and the five sums go on side by side. A call's sums are checked after all
// five are added: once one has left the range no total is read again, so
// the others' values then do not matter.
void DailyTotalsSum::take(std::span<const LogonRecord> calls) {
  if (overflow_)
    return;
  std::array<double, kFields> sums;
  forEachField([&](auto k) { sums[k] = sums_.*kSummedFields[k].total; });
  for (const LogonRecord& call : calls) {
    bool fits = true;
    forEachField([&](auto k) {
      sums[k] = roundHalfEven(call.*kSummedFields[k].value + sums[k]);
      fits = fits && fitsTotal(sums[k]);
    });
    if (!fits) {
      auto first = std::find_if_not(sums.begin(), sums.end(), fitsTotal) - sums.begin();
      overflow_ = Failure(message::kOverflow, std::string(kSummedFields[first].name));
      return;
    }
  }
  forEachField([&](auto k) { sums_.*kSummedFields[k].total = static_cast<int32_t>(sums[k]); });
  calls_ += static_cast<int64_t>(calls.size());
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
