/*
 * Times the two folds over logon records, the slot chart and the daily totals, at a million calls
 * per pass. The records are cut before the timed loop, so parsing stays out of the figures. Each
 * pass starts a new fold, feeds it through takeEach and asks for its result.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "logon/logon_list.h"
#include "testing/sample_logon_list.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {
namespace {

constexpr uint32_t kCalls = 1000000;

const std::vector<LogonRecord>& millionCalls() {
  // Built on the first call and then shared, so callers must fetch it before their timed loop.
  static const std::vector<LogonRecord> calls = [] {
    std::vector<LogonRecord> c;
    c.reserve(kCalls);
    for (uint32_t n = 0; n < kCalls; ++n) {
      std::string line = sampleLogonLine(n);
      // Drops the two bytes of the CR LF before the line is cut.
      line.resize(line.size() - 2);
      c.push_back(cutRecord(line));
    }
    return c;
  }();
  return calls;
}

/// Hands `calls` to `fold` one by one, as the reading does.
void takeEach(CallFold& fold, const std::vector<LogonRecord>& calls) {
  for (const LogonRecord& call : calls)
    fold.take(call);
}

void BM_FillSlots(benchmark::State& state) {
  const std::vector<LogonRecord>& calls = millionCalls();
  for (auto _ : state) {
    SlotChartFill fill;
    takeEach(fill, calls);
    benchmark::DoNotOptimize(fill.chart());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCalls));
}
BENCHMARK(BM_FillSlots)->Unit(benchmark::kMillisecond);

// Every call covers all but the last cell: the most a call can cost.
void BM_FillSlotsWholeDayCalls(benchmark::State& state) {
  static const std::vector<LogonRecord> calls = [] {
    std::string line = sampleLogonLine(0);
    // The new text is 11 characters, as long as what it replaces at columns 38 to 48, so later
    // fields keep their places.
    line.replace(38, 11, "00:00 23:49");
    return std::vector<LogonRecord>(kCalls, cutRecord(line));
  }();
  for (auto _ : state) {
    SlotChartFill fill;
    takeEach(fill, calls);
    benchmark::DoNotOptimize(fill.chart());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCalls));
}
BENCHMARK(BM_FillSlotsWholeDayCalls)->Unit(benchmark::kMillisecond);

void BM_ComputeTotals(benchmark::State& state) {
  const std::vector<LogonRecord>& calls = millionCalls();
  for (auto _ : state) {
    // A sum kept across passes would go on adding to the totals of the pass before.
    DailyTotalsSum sum;
    takeEach(sum, calls);
    benchmark::DoNotOptimize(sum.totals());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCalls));
}
BENCHMARK(BM_ComputeTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentra
