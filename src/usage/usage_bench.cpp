/*
 * Measures how fast fillSlots and computeTotals go through a table of a million logon records. The
 * tables are static and built before the timed loops, so parsing the lines is not part of the
 * figures. Two of the benchmarks share one table of sample calls, while the third repeats a single
 * long call.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "logon/logon_list.h"
#include "testing/sample_logon_list.h"
#include "usage/daily_totals.h"
#include "usage/slot_chart.h"

namespace zentra {
namespace {

constexpr uint32_t kCalls = 1000000;

const LogonTable& millionCalls() {
  static const LogonTable table = [] {
    LogonTable t;
    t.records.reserve(kCalls);
    for (uint32_t n = 0; n < kCalls; ++n) {
      std::string line = sampleLogonLine(n);
      // The last two characters are cut off before parsing; a line shorter than that would make
      // the size wrap around.
      line.resize(line.size() - 2);
      t.records.push_back(LogonRecord::fromItem(line));
    }
    return t;
  }();
  return table;
}

void BM_FillSlots(benchmark::State& state) {
  const LogonTable& table = millionCalls();
  for (auto _ : state)
    benchmark::DoNotOptimize(fillSlots(table));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCalls));
}
BENCHMARK(BM_FillSlots)->Unit(benchmark::kMillisecond);

// Every call covers all but the last cell, so the chart is never settled
// early and every call is looked at.
void BM_FillSlotsNeverSettled(benchmark::State& state) {
  static const LogonTable table = [] {
    LogonTable t;
    std::string line = sampleLogonLine(0);
    // The new text is 11 characters like the old, so the later columns stay in place. 23:49 falls
    // in cell 6 * 23 + 4 + 1 = 143 of 144.
    line.replace(38, 11, "00:00 23:49");
    t.records.assign(kCalls, LogonRecord::fromItem(line));
    return t;
  }();
  for (auto _ : state)
    benchmark::DoNotOptimize(fillSlots(table));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCalls));
}
BENCHMARK(BM_FillSlotsNeverSettled)->Unit(benchmark::kMillisecond);

void BM_ComputeTotals(benchmark::State& state) {
  const LogonTable& table = millionCalls();
  for (auto _ : state)
    benchmark::DoNotOptimize(computeTotals(table));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCalls));
}
BENCHMARK(BM_ComputeTotals)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentra
