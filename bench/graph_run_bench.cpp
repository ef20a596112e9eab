// A whole graph run in process, on a list of a million items: settings,
// one reading of the list with its echo, the chart, the totals and the file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/program.h"
#include "console/console_device.h"
#include "testing/fixed_clock.h"
#include "testing/no_keyboard.h"
#include "testing/recording_console.h"
#include "testing/sample_logon_list.h"
#include "testing/sample_settings.h"

namespace zentra {
namespace {

/// Takes the console's bytes and keeps only their number, as a run with
/// its output on /dev/null would.
class DiscardingConsole : public ConsoleDevice {
 public:
  void write(std::string_view bytes) override { written_ += bytes.size(); }
  void clearScreen() override {}
  void flush() override {}
  size_t written() const { return written_; }

 private:
  size_t written_ = 0;
};

/// A board in a scratch directory, removed again at the end.
class BenchBoard {
 public:
  explicit BenchBoard(uint32_t lines) {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() / ("zentra-bench-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_ / "logs");
    std::ofstream(dir_ / "zentra.dat", std::ios::binary)
        << sampleSettings((dir_ / "logs").string(), "graph.asc");
    std::ofstream(dir_ / "logs" / "031495.lol", std::ios::binary) << sampleLogonList(lines);
  }
  ~BenchBoard() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

void BM_GraphRunMillionItems(benchmark::State& state) {
  const uint32_t lines = 1000000;
  BenchBoard board(lines);
  const std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(board.dir());
  const FixedClock clock(CalendarDate{3, 15, 1995});
  size_t listBytes = std::filesystem::file_size(board.dir() / "logs" / "031495.lol");
  for (auto _ : state) {
    DiscardingConsole console;
    if (runProgram({"/"}, console, clock) != 0)
      state.SkipWithError("the graph run failed");
    benchmark::DoNotOptimize(console.written());
  }
  std::filesystem::current_path(home);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listBytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 1000000));
}
BENCHMARK(BM_GraphRunMillionItems)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zentra
