#include "textio/console_device.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/standard_streams.h"

namespace zentra {
namespace {

constexpr size_t kBlockSize = 1 << 16;

}  // namespace

StandardOutput::StandardOutput()
    : isTerminal_(standardOutputIsConsole()),
      takesControls_(isTerminal_ && terminalTakesControls()),
      block_(new char[kBlockSize]) {}

StandardOutput::~StandardOutput() {
  flush();
}

// Every write passes here, a line with its end in one go: each echoed call
// is one line, and the line end before it another.
inline void StandardOutput::show(std::string_view bytes, std::string_view lineEnd) {
  if (isTerminal_)
    showOnTerminal(bytes, lineEnd);
  else
    hold(bytes, lineEnd);
}

void StandardOutput::showOnTerminal(std::string_view bytes, std::string_view lineEnd) {
  laid_.clear();
  layout_.lay(bytes, laid_);
  layout_.lay(lineEnd, laid_);
  glyphs_.clear();
  appendTerminalText(glyphs_, laid_);
  hold(glyphs_, {});
}

// A write is held whole with its line end, behind the block when they do
// not fit in the room left, and the write straight behind that when it
// would not fit in a block at all. It is never cut, so neither is a glyph's
// UTF-8 or a terminal control.
inline void StandardOutput::hold(std::string_view bytes, std::string_view lineEnd) {
  if (bytes.size() + lineEnd.size() > kBlockSize - used_) {
    holdInNewBlock(bytes, lineEnd);
    return;
  }
  append(bytes);
  append(lineEnd);
}

void StandardOutput::holdInNewBlock(std::string_view bytes, std::string_view lineEnd) {
  flush();
  if (bytes.size() + lineEnd.size() > kBlockSize) {
    send(bytes);
    bytes = {};
  }
  append(bytes);
  append(lineEnd);
}

inline void StandardOutput::append(std::string_view bytes) {
  // An empty view may have no data at all, which memcpy must not see.
  if (!bytes.empty())
    std::memcpy(block_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void StandardOutput::write(std::string_view bytes) {
  show(bytes, {});
}

void StandardOutput::endLine() {
  show({}, kLineEnd);
}

void StandardOutput::writeLine(std::string_view bytes) {
  show(bytes, kLineEnd);
}

void StandardOutput::clearScreen() {
  if (!takesControls_)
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
  if (takesControls_)
    hold(ConsoleLayout::sequenceFor(layout_.moveTo(rows, column, consoleWidth())), {});
}

void StandardOutput::eraseToEnd() {
  if (takesControls_)
    hold("\x1b[J", {});
}

std::string StandardOutput::rowSoFar() const {
  return isTerminal_ ? layout_.rowSoFar() : std::string();
}

// The line end the terminal drew is laid out unwritten, so that the rows
// are counted from where it left the cursor.
void StandardOutput::rowEndedByTerminal() {
  if (!isTerminal_)
    return;
  std::string drawnAlready;
  layout_.lay("\r\n", drawnAlready);
}

// Console output never fails the run: a closed or full log must not stop
// the graph from being written.
void StandardOutput::send(std::string_view bytes) {
  if (bytes.empty())
    return;
  if (isTerminal_) {
    showOnConsole(bytes);
  } else {
    std::string ignored;
    writeStandardOutput(bytes, ignored);
  }
}

void StandardOutput::flush() {
  send(std::string_view(block_.get(), used_));
  used_ = 0;
}

void StandardOutput::writeErrorLine(std::string_view line) {
  flush();
  writeStandardError(std::string(line) + "\n");
}

}  // namespace zentra
