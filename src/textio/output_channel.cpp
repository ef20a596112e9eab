/*
 * Turns printed items into bytes for a sink while tracking the column they leave the cursor in.
 * The printing calls end in writeRaw, which counts the bytes through advanceColumn and then hands
 * them to the sink; printText and printNumber first ask fit whether a new line is due. The column
 * is the only layout state, so whatever moves the cursor has to go through the channel. File
 * channels write through a sink that holds text back until a line ends or the channel is closed.
 */
#include "textio/output_channel.h"

#include <algorithm>
#include <utility>

#include "textio/board_files.h"

namespace zentra {

void ByteSink::endLine() {
  write(kLineEnd);
}

void ByteSink::writeWithLineEnds(std::string_view bytes, LineEnds ends) {
  if (ends.before)
    endLine();
  // An empty item between line ends makes no write call of its own.
  if (!bytes.empty())
    write(bytes);
  if (ends.after)
    endLine();
}

namespace {

// Gathers the pieces of a line so that they reach the file in one write. Line ends inside the
// bytes given to write do not flush; endLine and close do.
class FileSink : public ByteSink {
 public:
  explicit FileSink(OutputFile file) : file_(std::move(file)) {}
  void write(std::string_view bytes) override { pending_.append(bytes); }
  void endLine() override {
    pending_ += kLineEnd;
    flush();
  }
  void close() override {
    // Text after the last line end is still pending here, so it has to go out before the file is
    // closed.
    flush();
    file_.close();
  }

 private:
  void flush() {
    // Cleared first: once the system has refused the bytes, a second
    // attempt would only write them twice.
    std::string bytes = std::exchange(pending_, {});
    file_.write(bytes);
  }

  OutputFile file_;
  std::string pending_;
};

}  // namespace

// owned_ is declared before sink_ and so is set first, which lets sink_ take its pointer from it.
OutputChannel::OutputChannel(Kind kind, std::unique_ptr<ByteSink> sink)
    : kind_(kind), owned_(std::move(sink)), sink_(owned_.get()) {}
OutputChannel::OutputChannel(Kind kind, ByteSink& sink) : kind_(kind), sink_(&sink) {}
// An owned sink stays at its heap address when the channel moves, so the copied sink_ pointer
// remains valid in the new channel.
OutputChannel::OutputChannel(OutputChannel&&) noexcept = default;
OutputChannel& OutputChannel::operator=(OutputChannel&&) noexcept = default;
OutputChannel::~OutputChannel() = default;

void OutputChannel::advanceColumn(std::string_view bytes) {
  // Without this return, an empty text at column 0 would make the size - 1 below wrap around to a
  // huge number.
  if (bytes.empty())
    return;
  if (kind_ == Kind::file) {
    for (char c : bytes) {
      // Read as unsigned so that bytes above 0x7F count as characters where char is signed.
      unsigned char byte = static_cast<unsigned char>(c);
      if (byte == '\r') {
        column_ = 0;
      } else if (byte >= 0x20) {
        ++column_;
      }
    }
    return;
  }
  // The screen wraps a long item onto the next row, where counting goes on;
  // a TAB stops at the edge, or at column 8 of the next row when it is
  // already there. Without a TAB the count is plain arithmetic, which keeps
  // echoing a long list cheap.
  if (column_ <= kConsoleWidth && bytes.find('\t') == std::string_view::npos) {
    // A full row is column 80, not 0: from 70, 15 bytes give (70 + 15 - 1) % 80 + 1 = 5, and 10
    // bytes give 80.
    column_ = static_cast<int>((column_ + bytes.size() - 1) % kConsoleWidth) + 1;
    return;
  }
  for (char c : bytes) {
    if (c == '\t') {
      column_ = column_ == kConsoleWidth ? 8 : std::min(kConsoleWidth, (column_ / 8 + 1) * 8);
    } else {
      column_ = column_ == kConsoleWidth ? 1 : column_ + 1;
    }
  }
}

void OutputChannel::fit(size_t length) {
  // At the start of a row a break would gain nothing, so even an item longer than the row is
  // printed there.
  if (kind_ == Kind::file || column_ == 0)
    return;
  if (length > static_cast<size_t>(kConsoleWidth - column_))
    endLine();
}

void OutputChannel::printText(std::string_view text) {
  fit(text.size());
  writeRaw(text);
}

void OutputChannel::printNumber(int64_t value) {
  printText(printedNumber(value));
}

void OutputChannel::nextZone() {
  int blanks = kZoneWidth - column_ % kZoneWidth;
  // A zone is used only if all 14 of its columns fit: from 55 one blank leads to 56 and 15 <= 25,
  // but from 56 the next zone needs 28 of the 24 columns left.
  if (kind_ == Kind::console && column_ != 0 && blanks + kZoneWidth > kConsoleWidth - column_) {
    endLine();
    return;
  }
  writeRaw(std::string(blanks, ' '));
}

void OutputChannel::rowEndedByTerminal() {
  sink_->rowEndedByTerminal();
  column_ = 0;
}

void OutputChannel::tabTo(int column) {
  // Columns past the width wrap: on the console 83 gives (83 - 1) % 80 = 2 blanks from the row's
  // start.
  int target = column < 1 ? 0 : (column - 1) % width();
  if (target < column_)
    endLine();
  writeRaw(std::string(target - column_, ' '));
}

void OutputChannel::printPicture(std::string_view picture, int64_t value) {
  size_t start = picture.find('#');
  if (start == std::string_view::npos) {
    writeRaw(picture);
    return;
  }
  size_t end = picture.find_first_not_of('#', start);
  if (end == std::string_view::npos)
    end = picture.size();
  std::string digits = std::to_string(value);
  size_t field = end - start;
  std::string text(picture.substr(0, start));
  // Right-aligned in the field; a longer number is written whole and pushes the rest along. Later
  // runs of # are copied as they stand.
  if (digits.size() < field)
    text.append(field - digits.size(), ' ');
  text += digits;
  text += picture.substr(end);
  writeRaw(text);
}

void OutputChannel::ringBell() {
  sink_->ringBell();
}

void OutputChannel::clearConsole() {
  sink_->clearScreen();
  column_ = 0;
}

void OutputChannel::writeErrorLine(std::string_view line) {
  sink_->writeErrorLine(line);
}

void OutputChannel::close() {
  sink_->close();
}

OutputChannel openForWriting(std::string_view boardName, FileSteps steps, FileUse use,
                             std::span<const std::string> readNames, std::optional<uint64_t> length,
                             NameSpelling spelling) {
  return OutputChannel(
      OutputChannel::Kind::file,
      std::make_unique<FileSink>(OutputFile(boardName, steps, spelling, use, readNames, length)));
}

std::string numberText(int64_t value) {
  // Negated as unsigned, because the lowest int64_t has no positive counterpart in its own type.
  uint64_t magnitude = value < 0 ? -static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string text(1, value < 0 ? '-' : ' ');
  text += std::to_string(magnitude);
  return text;
}

std::string printedNumber(int64_t value) {
  return numberText(value) + " ";
}

}  // namespace zentra
