// Reading a settings file's items, as every graph run does
// once, from a file saved with CR LF line ends and from one with LF alone.

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "testing/string_source.h"
#include "textio/item_reader.h"

namespace zentra {
namespace {

// Spelled as the file holds them: the quotes of the third value are part of the text and keep its
// comma and blank inside one item.
const char* const kValues[] = {"c:",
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

std::string settingsFile(const char* lineEnd) {
  std::string file;
  for (const char* value : kValues)
    file += std::string(value) + lineEnd;
  return file;
}

void readSettingsItems(benchmark::State& state, const std::string& file) {
  for (auto _ : state) {
    // Reading uses up the source, so each pass needs a new reader, and its set-up counts in the
    // measured time.
    TextItemReader reader(stringSource(file));
    // Asks for exactly the 17 items settingsFile wrote; one more would run past the end and throw.
    for (size_t k = 0; k < std::size(kValues); ++k)
      benchmark::DoNotOptimize(reader.readItem());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kValues)));
}

void BM_ReadSettingsItems(benchmark::State& state) {
  // Static, since the library may call this function several times to settle the iteration count.
  static const std::string file = settingsFile("\r\n");
  readSettingsItems(state, file);
}
BENCHMARK(BM_ReadSettingsItems);

void BM_ReadSettingsItemsWithLineFeeds(benchmark::State& state) {
  // One byte less per value, 17 in all, with the same items to read.
  static const std::string file = settingsFile("\n");
  readSettingsItems(state, file);
}
BENCHMARK(BM_ReadSettingsItemsWithLineFeeds);

}  // namespace
}  // namespace zentra
