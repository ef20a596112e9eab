#include <benchmark/benchmark.h>

#include <string_view>

#include "textio/numeric_value.h"

namespace zentra {
namespace {

// The texts a graph run meets: hours, minutes and three-column counters.
void BM_NumericValueOfFields(benchmark::State& state) {
  static constexpr std::string_view kFields[] = {"08",  "23", "59", " 45", "  3",
                                                 " 07", "",   "12", "  0", "999"};
  for (auto _ : state) {
    for (std::string_view field : kFields)
      benchmark::DoNotOptimize(numericValue(field));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kFields)));
}
BENCHMARK(BM_NumericValueOfFields);

// Forms that take the long way: fractions, exponents, other bases, junk.
void BM_NumericValueOfOtherForms(benchmark::State& state) {
  static constexpr std::string_view kTexts[] = {"1.5E2", "-2.25", "&H1F", "&O17",
                                                "1 2 3", "abc",   "3a",   "12:30"};
  for (auto _ : state) {
    for (std::string_view text : kTexts)
      benchmark::DoNotOptimize(numericValue(text));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kTexts)));
}
BENCHMARK(BM_NumericValueOfOtherForms);

}  // namespace
}  // namespace zentra
