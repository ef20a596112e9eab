// Throughput of the echo as a terminal gets it: each call laid out on the
// 80-column screen after an empty line, then drawn as code page 437 glyphs.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/console_layout.h"
#include "platform/cp437.h"
#include "testing/sample_logon_list.h"

namespace zentra {
namespace {

void BM_ShowEchoOnTerminal(benchmark::State& state) {
  std::vector<std::string> calls;
  size_t bytes = 0;
  for (uint32_t n = 0; n < 1000; ++n) {
    std::string line = sampleLogonLine(n);
    calls.push_back(line.substr(0, line.find('\r')));
    bytes += calls.back().size();
  }
  ConsoleLayout layout;
  std::string laid, glyphs;
  for (auto _ : state) {
    for (const std::string& call : calls) {
      laid.clear();
      layout.lay("\r\n", laid);
      layout.lay(call, laid);
      layout.lay("\r\n", laid);
      glyphs.clear();
      appendTerminalText(glyphs, laid);
      benchmark::DoNotOptimize(glyphs.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * calls.size()));
}
BENCHMARK(BM_ShowEchoOnTerminal);

}  // namespace
}  // namespace zentra
