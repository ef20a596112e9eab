// Throughput of item reading on what boards write and on lists built to
// be slow: every byte a comma, and long quoted items.

#include <benchmark/benchmark.h>

#include <string>

#include "testing/sample_logon_list.h"
#include "testing/string_source.h"
#include "textio/item_reader.h"

namespace zentra {
namespace {

void readAll(benchmark::State& state, const std::string& bytes) {
  size_t items = 0;
  for (auto _ : state) {
    TextItemReader reader = readerOver(bytes);
    while (!reader.isAtEnd()) {
      benchmark::DoNotOptimize(reader.readItem());
      ++items;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
  state.SetItemsProcessed(static_cast<int64_t>(items));
}

void BM_ReadLogonLines(benchmark::State& state) {
  static const std::string list = sampleLogonList(100000);
  readAll(state, list);
}
BENCHMARK(BM_ReadLogonLines);

void BM_ReadAllCommas(benchmark::State& state) {
  static const std::string list(1 << 22, ',');
  readAll(state, list);
}
BENCHMARK(BM_ReadAllCommas);

void BM_ReadLongQuotedItems(benchmark::State& state) {
  static const std::string list = [] {
    std::string item = "\"" + std::string(16000, 'x');
    for (size_t i = 0; i < item.size(); i += 80)
      item[i + 1] = ',';
    item += "\"\r\n";
    std::string all;
    while (all.size() < (1 << 22))
      all += item;
    return all;
  }();
  readAll(state, list);
}
BENCHMARK(BM_ReadLongQuotedItems);

void BM_ReadBareLineFeeds(benchmark::State& state) {
  // Lines ended by LF alone run together into one item of the whole file.
  static const std::string list = [] {
    std::string all;
    while (all.size() < (1 << 22))
      all += "Ann Example  1 28800    08:05 08:23  18  5  1  0  0  0  1\n";
    return all;
  }();
  readAll(state, list);
}
BENCHMARK(BM_ReadBareLineFeeds);

}  // namespace
}  // namespace zentra
