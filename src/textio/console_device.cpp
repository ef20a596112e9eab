#include "textio/console_device.h"

#include "platform/cp437.h"
#include "platform/standard_streams.h"

namespace zentra {
namespace {

constexpr size_t kBlockSize = 1 << 16;

}  // namespace

StandardOutput::StandardOutput() : isTerminal_(standardOutputIsConsole()) {
  pending_.reserve(kBlockSize);
}

StandardOutput::~StandardOutput() {
  flush();
}

// A block is handed on whole once it fills: cutting it at the edge could
// split a glyph's UTF-8 or a terminal control.
void StandardOutput::flushWhenFull() {
  if (pending_.size() >= kBlockSize)
    flush();
}

void StandardOutput::hold(std::string_view bytes) {
  pending_.append(bytes);
  flushWhenFull();
}

void StandardOutput::write(std::string_view bytes) {
  if (!isTerminal_) {
    hold(bytes);
    return;
  }
  laid_.clear();
  layout_.lay(bytes, laid_);
  appendTerminalText(pending_, laid_);
  flushWhenFull();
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
  if (isTerminal_)
    hold(ConsoleLayout::sequenceFor(layout_.moveTo(rows, column, consoleWidth())));
}

void StandardOutput::eraseToEnd() {
  if (isTerminal_)
    hold("\x1b[J");
}

std::string StandardOutput::rowSoFar() const {
  return isTerminal_ ? layout_.rowSoFar() : std::string();
}

// Console output never fails the run: a closed or full log must not stop
// the graph from being written.
void StandardOutput::flush() {
  if (pending_.empty())
    return;
  if (isTerminal_) {
    showOnConsole(pending_);
  } else {
    std::string ignored;
    writeStandardOutput(pending_, ignored);
  }
  pending_.clear();
}

void StandardOutput::writeErrorLine(std::string_view line) {
  flush();
  writeStandardError(std::string(line) + "\n");
}

}  // namespace zentra
