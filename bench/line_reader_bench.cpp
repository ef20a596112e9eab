// Throughput of reading a logon list by lines: what boards write, and a
// list of long lines that come in pieces.

#include <benchmark/benchmark.h>

#include <string>

#include "testing/sample_logon_list.h"
#include "testing/string_source.h"
#include "textio/line_reader.h"

namespace zentra {
namespace {

/// Takes the pieces of a line and keeps only their length.
struct Measured : LinePieces {
  size_t bytes = 0;
  void take(std::string_view piece, bool) override { bytes += piece.size(); }
};

void readAll(benchmark::State& state, const std::string& list) {
  size_t lines = 0;
  for (auto _ : state) {
    TextLineReader reader = linesOver(list);
    Measured measured;
    while (reader.readLineInto(measured))
      ++lines;
    benchmark::DoNotOptimize(measured.bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list.size()));
  state.SetItemsProcessed(static_cast<int64_t>(lines));
}

void BM_ReadLogonListLines(benchmark::State& state) {
  static const std::string list = sampleLogonList(100000);
  readAll(state, list);
}
BENCHMARK(BM_ReadLogonListLines);

void BM_ReadLongIndentedLines(benchmark::State& state) {
  static const std::string list = [] {
    std::string line = " \t " + std::string(200000, 'x') + std::string(1000, ' ') + "\n";
    std::string all;
    while (all.size() < (1 << 22))
      all += line;
    return all;
  }();
  readAll(state, list);
}
BENCHMARK(BM_ReadLongIndentedLines);

}  // namespace
}  // namespace zentra
