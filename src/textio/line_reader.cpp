#include "textio/line_reader.h"

#include <algorithm>

namespace zentra {
namespace {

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
    static const std::string kBlanks(BlockInput::kBlockSize, ' ');
    for (; blanks_ > 0; blanks_ -= std::min(blanks_, kBlanks.size()))
      pieces_.take(std::string_view(kBlanks).substr(0, blanks_), false);
    pieces_.take(bytes.substr(0, last + 1), false);
    blanks_ = bytes.size() - last - 1;
  }

  /// Ends the text, dropping the blanks still held.
  void finish() { pieces_.take({}, true); }

 private:
  LinePieces& pieces_;
  size_t blanks_ = 0;
};

/// Takes `count` bytes of `input` from where it stands, handing each run
/// of them within a block to `take`.
template <typename Take>
void takeBytes(BlockInput& input, uint64_t count, Take take) {
  while (count > 0 && input.peek() != BlockInput::kEnd) {
    size_t n = static_cast<size_t>(
        std::min<uint64_t>(count, static_cast<uint64_t>(input.blockEnd() - input.next())));
    take(std::string_view(input.next(), n));
    input.skip(n);
    count -= n;
  }
}

}  // namespace

TextLineReader::TextLineReader(std::unique_ptr<BlockSource> source) : input_(std::move(source)) {}

void TextLineReader::forgetLeading() {
  leading_.clear();
  leadingHeld_ = true;
}

// The first run of a line marks where a re-reading starts: only blanks,
// tabs and NULs can lie before it, and NULs are left out anyway.
void TextLineReader::holdLeadingRun() {
  if (leadingHeld_ && leading_.empty())
    lineStart_ = input_.offset();
  const char* run = input_.next();
  size_t n = static_cast<size_t>(
      std::find_if(run, input_.blockEnd(), [](char c) { return c != ' ' && c != '\t'; }) - run);
  leadingHeld_ = leadingHeld_ && leading_.size() + n <= BlockInput::kBlockSize;
  if (leadingHeld_)
    leading_.append(run, n);
  input_.skip(n);
}

void TextLineReader::takeInPieces(LinePieces& pieces) {
  TrailingBlankTrim text(pieces);
  if (leadingHeld_) {
    text.feed(leading_);
  } else {
    // Blanks, tabs and NULs alone lie between the line's start and here.
    BlockInput again(input_.source().reopen());
    takeBytes(again, lineStart_, [](std::string_view) {});
    takeBytes(again, input_.offset() - lineStart_, [&text](std::string_view run) {
      for (size_t nul; (nul = run.find('\0')) != std::string_view::npos; run.remove_prefix(nul + 1))
        text.feed(run.substr(0, nul));
      text.feed(run);
    });
  }
  forgetLeading();
  while (input_.peek() != BlockInput::kEnd) {
    const char* stop = nextStop();
    text.feed(std::string_view(input_.next(), static_cast<size_t>(stop - input_.next())));
    input_.skip(static_cast<size_t>(stop - input_.next()));
    if (stop == input_.blockEnd())
      continue;
    if (*stop != 0)
      break;
    input_.skip(1);
  }
  text.finish();
}

TextLineReader openLinesForReading(std::string_view boardName) {
  return TextLineReader(fileSource(boardName));
}

}  // namespace zentra
