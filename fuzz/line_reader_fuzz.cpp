// The logon list's line reader over arbitrary bytes, delivered in blocks of
// varying size, against the line rules read once more over the whole file.
//
// Input: byte 0 picks the block sizes; the rest is the file.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "testing/chopped_source.h"
#include "testing/gathered_pieces.h"
#include "testing/line_rules.h"
#include "textio/line_reader.h"

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "line reader: %s\n", what);
    std::abort();
  }
}

const std::vector<size_t> kBlockings[] = {{1}, {2}, {3, 1}, {7}, {64, 5}, {511}, {4096}, {1 << 20}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1)
    return 0;
  const std::vector<size_t>& blocks = kBlockings[data[0] % std::size(kBlockings)];
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);

  zentra::TextLineReader reader(std::make_unique<zentra::ChoppedSource>(file, blocks));
  for (const std::string& expected : zentra::callLinesByTheRules(file)) {
    zentra::GatheredPieces line;
    check(reader.readLineInto(line), "a call was missed");
    check(line.ended && !line.pieceAfterLast, "pieces out of order");
    check(line.text == expected, "a call differs");
  }
  zentra::GatheredPieces after;
  check(!reader.readLineInto(after), "a call past the last one");
  check(after.text.empty() && !after.ended, "pieces handed over past the end");
  check(!reader.readLineInto(after) && !after.ended, "the end did not last");
  return 0;
}
