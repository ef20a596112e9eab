#include "console/console_device.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/standard_streams.h"

namespace zentra {
namespace {

constexpr size_t kBlockSize = 1 << 16;

}  // namespace

StandardOutput::StandardOutput()
    : isTerminal_(standardOutputIsConsole()),
      takesControls_(isTerminal_ && terminalTakesControls()),
      block_(kBlockSize) {}

StandardOutput::~StandardOutput() {
  flush();
}

// Every write passes here, a line with its ends in one go.
void StandardOutput::show(std::string_view bytes, LineEnds ends) {
  if (isTerminal_)
    showOnTerminal(bytes, ends);
  else
    hold(bytes, ends);
}

void StandardOutput::showOnTerminal(std::string_view bytes, LineEnds ends) {
  laid_.clear();
  if (ends.before)
    layout_.lay(kLineEnd, laid_);
  layout_.lay(bytes, laid_);
  if (ends.after)
    layout_.lay(kLineEnd, laid_);
  glyphs_.clear();
  appendTerminalText(glyphs_, laid_);
  hold(glyphs_, {});
}

namespace {

size_t heldSize(std::string_view bytes, LineEnds ends) {
  return bytes.size() + kLineEnd.size() * (size_t{ends.before} + size_t{ends.after});
}

}  // namespace

// A write is held whole with its line ends, behind the block when they do
// not fit in the room left, and the write straight behind that when it
// would not fit in a block at all. It is never cut, so neither is a glyph's
// UTF-8 or a terminal control.
void StandardOutput::hold(std::string_view bytes, LineEnds ends) {
  if (heldSize(bytes, ends) > kBlockSize - used_)
    flush();
  if (heldSize(bytes, ends) > kBlockSize) {
    if (ends.before)
      send(kLineEnd);
    send(bytes);
    bytes = {};
    ends.before = false;
  }
  char* end = block_.data() + used_;
  if (ends.before)
    end = std::copy(kLineEnd.begin(), kLineEnd.end(), end);
  end = std::copy(bytes.begin(), bytes.end(), end);
  if (ends.after)
    end = std::copy(kLineEnd.begin(), kLineEnd.end(), end);
  used_ = static_cast<size_t>(end - block_.data());
}

void StandardOutput::write(std::string_view bytes) {
  show(bytes, {});
}

void StandardOutput::endLine() {
  show({}, {.after = true});
}

void StandardOutput::writeWithLineEnds(std::string_view bytes, LineEnds ends) {
  show(bytes, ends);
}

void StandardOutput::clearScreen() {
  if (!takesControls_)
    return;
  layout_.clear();
  flush();
  clearConsoleScreen();
}

// Past the layout and the glyphs: the one BEL a terminal gets, and no cell
// taken.
void StandardOutput::ringBell() {
  hold("\a", {});
}

// Asked anew each time: the operator may resize the window at any moment.
int StandardOutput::rowWidth() const {
  return isTerminal_ ? ConsoleLayout::rowWidth(consoleWidth()) : kConsoleWidth;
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
    console_.show(bytes);
  } else {
    std::string ignored;
    writeStandardOutput(bytes, ignored);
  }
}

void StandardOutput::flush() {
  send(std::string_view(block_.data(), used_));
  used_ = 0;
}

void StandardOutput::writeErrorLine(std::string_view line) {
  flush();
  writeStandardErrorLine(line);
}

OutputChannel consoleChannel(ConsoleDevice& device) {
  return OutputChannel(OutputChannel::Kind::console, device);
}

}  // namespace zentra
