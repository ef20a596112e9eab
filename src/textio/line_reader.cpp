#include "textio/line_reader.h"

#include <algorithm>
#include <cstdint>

#include "textio/byte_scan.h"

namespace zentra {
namespace {

constexpr int kEnd = BlockInput::kEnd;
constexpr int kEndOfFileMark = 0x1A;

/// Where a run of a line's plain bytes stops: a line end, a NUL to remove,
/// or the end-of-file mark.
struct LineStops {
  static bool of(unsigned char byte) {
    return byte == '\r' || byte == '\n' || byte == 0 || byte == kEndOfFileMark;
  }
  static uint64_t inWord(uint64_t word) {
    using byte_scan::wordEquals;
    return wordEquals(word, '\r') | wordEquals(word, '\n') | wordEquals(word, 0) |
           wordEquals(word, kEndOfFileMark);
  }
  static byte_scan::Block inBlock(byte_scan::Block bytes) {
    using byte_scan::blockEquals;
    using byte_scan::either;
    return either(either(blockEquals(bytes, '\r'), blockEquals(bytes, '\n')),
                  either(blockEquals(bytes, 0), blockEquals(bytes, kEndOfFileMark)));
  }
};

size_t plainLineRun(const BlockInput& input) {
  return byte_scan::plainRun<LineStops>(input.next(), input.blockEnd());
}

/// Hands a counted run of blanks or tabs to `take` in stretches, so that a
/// long run is never built whole.
template <typename Take>
void inStretches(char byte, size_t count, Take take) {
  static const std::string kBlanks(4096, ' ');
  static const std::string kTabs(4096, '\t');
  std::string_view stretch = byte == ' ' ? kBlanks : kTabs;
  while (count > 0) {
    size_t n = std::min(count, stretch.size());
    take(stretch.substr(0, n));
    count -= n;
  }
}

/// Passes text on in pieces less its trailing blanks. Blanks at the end of
/// a piece are only counted, so a long run of them costs no memory, and go
/// out once a later byte shows that they were not trailing.
class TrailingBlankTrim {
 public:
  explicit TrailingBlankTrim(LinePieces& pieces) : pieces_(pieces) {}

  void feed(std::string_view bytes) {
    size_t last = bytes.find_last_not_of(' ');
    if (last == std::string_view::npos) {
      blanks_ += bytes.size();
      return;
    }
    inStretches(' ', blanks_, [this](std::string_view stretch) { give(stretch); });
    give(bytes.substr(0, last + 1));
    blanks_ = bytes.size() - last - 1;
  }

  /// Ends the text, dropping the blanks still held.
  void finish() { pieces_.take({}, true); }

 private:
  void give(std::string_view piece) {
    if (!piece.empty())
      pieces_.take(piece, false);
  }

  LinePieces& pieces_;
  size_t blanks_ = 0;
};

/// Feeds the blanks and tabs held as runs of one byte.
void giveLeading(const std::vector<std::pair<char, size_t>>& leading, TrailingBlankTrim& text) {
  for (auto [byte, count] : leading)
    inStretches(byte, count, [&text](std::string_view stretch) { text.feed(stretch); });
}

}  // namespace

TextLineReader::TextLineReader(std::unique_ptr<BlockSource> source) : input_(std::move(source)) {}

bool TextLineReader::readLineInto(LinePieces& pieces) {
  if (!findText())
    return false;
  if (leading_.empty()) {
    // The usual line starts with its text and ends inside the block, and
    // is handed over where it lies.
    size_t run = plainLineRun(input_);
    if (size_t after = lineInPlace(run)) {
      std::string_view line(input_.next(), run);
      input_.skip(after);
      pieces.take(line.substr(0, line.find_last_not_of(' ') + 1), true);
      return true;
    }
  }
  TrailingBlankTrim text(pieces);
  giveLeading(leading_, text);
  while (true) {
    int byte = input_.peek();
    if (byte == kEnd)
      break;
    if (size_t run = plainLineRun(input_)) {
      text.feed(std::string_view(input_.next(), run));
      input_.skip(run);
      continue;
    }
    // A NUL counts for nothing; what else stops a run ends the line.
    input_.skip(1);
    if (byte != 0)
      break;
  }
  text.finish();
  return true;
}

// Passes over line ends, NULs and the blanks and tabs of lines that hold
// nothing else, and stops at the first byte of a line's text. Since an
// empty line is no call, every CR and every LF may simply end a line.
bool TextLineReader::findText() {
  leading_.clear();
  while (true) {
    int byte = input_.peek();
    switch (byte) {
      case kEnd:
        return false;
      case ' ':
      case '\t':
        holdLeading(static_cast<char>(byte));
        break;
      case 0:
        input_.skip(1);
        break;
      case '\r':
      case '\n':
        input_.skip(1);
        leading_.clear();
        break;
      default:
        return true;
    }
  }
}

void TextLineReader::holdLeading(char byte) {
  const char* begin = input_.next();
  const char* p = begin;
  while (p != input_.blockEnd() && *p == byte)
    ++p;
  size_t count = static_cast<size_t>(p - begin);
  input_.skip(count);
  if (!leading_.empty() && leading_.back().first == byte)
    leading_.back().second += count;
  else
    leading_.emplace_back(byte, count);
}

// How many bytes a line of `run` plain bytes takes with its line end, when
// it ends inside the block; else 0. The LF of a CR LF goes with it when it
// is there: the empty line it would otherwise end is no call anyway.
size_t TextLineReader::lineInPlace(size_t run) const {
  const char* stop = input_.next() + run;
  if (stop == input_.blockEnd() || (*stop != '\r' && *stop != '\n'))
    return 0;
  bool pair = *stop == '\r' && input_.blockEnd() - stop >= 2 && stop[1] == '\n';
  return run + (pair ? 2 : 1);
}

TextLineReader openLinesForReading(std::string_view boardName) {
  return TextLineReader(fileSource(boardName));
}

}  // namespace zentra
