#include "textio/console_device.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/standard_streams.h"

namespace zentra {
namespace {

constexpr size_t kBufferSize = 1 << 16;

// Console output never fails the run: a closed or full log must not stop
// the graph from being written.
void writeAll(std::string_view bytes) {
  std::string ignored;
  writeStandardOutput(bytes, ignored);
}

}  // namespace

StandardOutput::StandardOutput() : isTerminal_(standardOutputIsConsole()) {
  if (!isTerminal_)
    buffer_ = std::make_unique<char[]>(kBufferSize);
}

StandardOutput::~StandardOutput() {
  flush();
}

void ConsoleDevice::writeBetweenLineEnds(std::string_view text) {
  write("\r\n");
  write(text);
  write("\r\n");
}

// Redirected output goes out in blocks; what does not fit in the room left
// sends the block first, and what would not fit in a block at all goes out
// directly behind it.
void StandardOutput::append(std::string_view bytes) {
  if (bytes.size() > kBufferSize - used_) {
    flush();
    if (bytes.size() >= kBufferSize) {
      writeAll(bytes);
      return;
    }
  }
  // An empty view may have no data at all, which memcpy must not see.
  if (!bytes.empty())
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

// A terminal shows each write at once.
void StandardOutput::show(std::string_view bytes) {
  laid_.clear();
  layout_.lay(bytes, laid_);
  appendTerminalText(glyphs_, laid_);
}

void StandardOutput::write(std::string_view bytes) {
  if (!isTerminal_) {
    append(bytes);
    return;
  }
  show(bytes);
  flush();
}

// Every item of a list comes this way, so the usual case is three copies
// into the block and nothing else.
void StandardOutput::writeBetweenLineEnds(std::string_view text) {
  constexpr std::string_view kLineEnd = "\r\n";
  if (isTerminal_) {
    show(kLineEnd);
    show(text);
    show(kLineEnd);
    flush();
    return;
  }
  if (text.size() + 2 * kLineEnd.size() > kBufferSize - used_) {
    append(kLineEnd);
    append(text);
    append(kLineEnd);
    return;
  }
  char* at = buffer_.get() + used_;
  std::memcpy(at, kLineEnd.data(), kLineEnd.size());
  if (!text.empty())
    std::memcpy(at + kLineEnd.size(), text.data(), text.size());
  std::memcpy(at + kLineEnd.size() + text.size(), kLineEnd.data(), kLineEnd.size());
  used_ += text.size() + 2 * kLineEnd.size();
}

void StandardOutput::clearScreen() {
  if (!isTerminal_)
    return;
  layout_.clear();
  flush();
  clearConsoleScreen();
}

// Asked anew each time: the operator may resize the window at any moment.
int StandardOutput::rowWidth() const {
  return isTerminal_ ? ConsoleLayout::rowWidth(consoleWidth()) : kScreenColumns;
}

void StandardOutput::moveCursor(int rows, int column) {
  if (!isTerminal_)
    return;
  glyphs_ += ConsoleLayout::sequenceFor(layout_.moveTo(rows, column, consoleWidth()));
  flush();
}

void StandardOutput::eraseToEnd() {
  if (!isTerminal_)
    return;
  glyphs_ += "\x1b[J";
  flush();
}

std::string StandardOutput::rowSoFar() const {
  return isTerminal_ ? layout_.rowSoFar() : std::string();
}

void StandardOutput::flush() {
  if (isTerminal_) {
    showOnConsole(glyphs_);
    glyphs_.clear();
    return;
  }
  writeAll(std::string_view(buffer_.get(), used_));
  used_ = 0;
}

void StandardOutput::writeErrorLine(std::string_view line) {
  flush();
  writeStandardError(std::string(line) + "\n");
}

}  // namespace zentra
