// Reading the settings file's seventeen items, as every graph run does
// once, from a file saved with CR LF line ends and from one with LF alone.

#include <benchmark/benchmark.h>

#include <string>

#include "testing/string_source.h"
#include "textio/item_reader.h"

namespace zentra {
namespace {

// Ends every value, the last too, with `lineEnd`. The value with a comma needs its quotes to stay
// one item; without them the file would give eighteen.
std::string settingsFile(const char* lineEnd) {
  const char* values[] = {"c:",
                          "\\sbbs\\data\\logs",
                          "\"graph, today.asc\"",
                          "white",
                          "yellow",
                          "lightcyan",
                          "white",
                          "lightgreen",
                          "lightred",
                          "yellow",
                          "black",
                          "black",
                          "black",
                          "blue",
                          "black",
                          "black",
                          "black"};
  std::string file;
  for (const char* value : values)
    file += std::string(value) + lineEnd;
  return file;
}

void readSettingsItems(benchmark::State& state, const std::string& file, bool lineFeedsOnly) {
  // Source and reader are made anew in each pass, and so are timed with the reads, because
  // seventeen items use the reader up: an eighteenth readItem() would throw.
  for (auto _ : state) {
    std::unique_ptr<BlockSource> source = stringSource(file);
    if (lineFeedsOnly)
      source = lineFeedsAsCarriageReturns(std::move(source));
    TextItemReader reader(std::move(source));
    for (int k = 0; k < 17; ++k)
      benchmark::DoNotOptimize(reader.readItem());
  }
  // Counts items, not files: 1,000 passes are reported as 17,000 items.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 17));
}

void BM_ReadSettingsItems(benchmark::State& state) {
  // Static, so that the text is built once even when the library calls this function again to
  // settle the iteration count.
  static const std::string file = settingsFile("\r\n");
  readSettingsItems(state, file, false);
}
BENCHMARK(BM_ReadSettingsItems);

void BM_ReadSettingsItemsWithLineFeeds(benchmark::State& state) {
  static const std::string file = settingsFile("\n");
  readSettingsItems(state, file, true);
}
BENCHMARK(BM_ReadSettingsItemsWithLineFeeds);

}  // namespace
}  // namespace zentra
