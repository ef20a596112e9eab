#include "textio/line_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/failure.h"

namespace zentra {
namespace {

bool isBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

/// The first CR, LF or NUL from `from`, or `end`. Each is looked for with
/// memchr a window at a time, so that a byte a file never holds (a CR in
/// a list of LFs) costs a window a line rather than the rest of the block.
const char* nextStop(const char* from, const char* end) {
  constexpr size_t kWindow = 256;
  for (; from < end; from += kWindow) {
    const char* windowEnd = from + std::min(kWindow, static_cast<size_t>(end - from));
    const char* stop = windowEnd;
    for (char c : {'\r', '\n', '\0'}) {
      if (const void* found = std::memchr(from, c, static_cast<size_t>(stop - from)))
        stop = static_cast<const char*>(found);
    }
    if (stop != windowEnd)
      return stop;
  }
  return end;
}

/// Passes text on in pieces less its trailing blanks. Blanks at the end of
/// a piece are only counted, so a long run of them costs no memory, and go
/// out once a later byte shows that they were not trailing.
class TrailingBlankTrim {
 public:
  explicit TrailingBlankTrim(LinePieces& pieces) : pieces_(pieces) {}

  /// The next piece of the text; `last` when the text ends with it.
  void feed(std::string_view bytes, bool last) {
    size_t end = bytes.find_last_not_of(' ') + 1;
    if (end == 0) {
      blanks_ += bytes.size();
      if (last)
        pieces_.take({}, true);
      return;
    }
    static const std::string kBlanks(BlockInput::kBlockSize, ' ');
    for (; blanks_ > 0; blanks_ -= std::min(blanks_, kBlanks.size()))
      pieces_.take(std::string_view(kBlanks).substr(0, blanks_), false);
    pieces_.take(bytes.substr(0, end), last);
    blanks_ = bytes.size() - end;
  }

 private:
  LinePieces& pieces_;
  size_t blanks_ = 0;
};

}  // namespace

TextLineReader::TextLineReader(std::unique_ptr<BlockSource> source) : input_(std::move(source)) {}

// Every CR and every LF may simply end a line: the empty line between the
// two bytes of a CR LF is no call anyway.
bool TextLineReader::readLineInto(LinePieces& pieces) {
  int byte;
  while ((byte = input_.peek()) != BlockInput::kEnd) {
    if (byte == '\r' || byte == '\n') {
      input_.skip(1);
      forgetLeading();
    } else if (byte == 0) {
      input_.skip(1);
    } else if (isBlankOrTab(static_cast<char>(byte))) {
      holdLeadingRun();
    } else {
      break;
    }
  }
  if (byte == BlockInput::kEnd) {
    forgetLeading();
    return false;
  }
  takeInPieces(pieces);
  return true;
}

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
  size_t n = static_cast<size_t>(std::find_if_not(run, input_.blockEnd(), isBlankOrTab) - run);
  size_t held = input_.canSeek() ? BlockInput::kBlockSize : kLeadingHeldInPipe;
  leadingHeld_ = leadingHeld_ && leading_.size() + n <= held;
  if (leadingHeld_) {
    // Grown once to its limit rather than by doubling, which would hold
    // the old run and the new one at once.
    if (leading_.size() + n > BlockInput::kBlockSize)
      leading_.reserve(held);
    leading_.append(run, n);
  }
  input_.skip(n);
}

void TextLineReader::takeInPieces(LinePieces& pieces) {
  if (!leadingHeld_) {
    if (!input_.canSeek())
      throw Failure::ofFile(message::kOutOfMemory, input_.readingStep(), input_.name(),
                            "a line in a pipe led by more than " +
                                std::to_string(kLeadingHeldInPipe) + " blanks and tabs");
    // Blanks, tabs and NULs alone lie between the line's start and here,
    // and are taken as the line's text from there.
    input_.seek(lineStart_);
    forgetLeading();
  }
  TrailingBlankTrim text(pieces);
  text.feed(leading_, false);
  forgetLeading();
  while (input_.peek() != BlockInput::kEnd) {
    const char* from = input_.next();
    const char* stop = nextStop(from, input_.blockEnd());
    // The CR or LF is left for the next line to pass over.
    bool ends = stop != input_.blockEnd() && *stop != '\0';
    text.feed(std::string_view(from, static_cast<size_t>(stop - from)), ends);
    input_.skip(static_cast<size_t>(stop - from));
    if (ends)
      return;
    if (stop != input_.blockEnd())
      input_.skip(1);
  }
  text.feed({}, true);
}

TextLineReader openLinesForReading(std::string_view boardName, FileSteps steps,
                                   NameSpelling spelling) {
  return TextLineReader(streamSource(boardName, steps, FileUse::read, spelling));
}

std::optional<TextLineReader> openLinesIfPresent(std::string_view boardName, FileSteps steps,
                                                 NameSpelling spelling) {
  std::unique_ptr<BlockSource> source = streamSourceIfPresent(boardName, steps, spelling);
  if (!source)
    return std::nullopt;
  return TextLineReader(std::move(source));
}

}  // namespace zentra
