#include "console/console_reply.h"

#include "console/line_editor.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "textio/block_input.h"
#include "textio/item_reader.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

bool fitsReply(const std::string& line, unsigned char byte) {
  return line.size() < kMaxReplyLength && replyTakes(byte);
}

// A pipe's bytes, and the line a dumb terminal has edited itself, come
// with no editing keys but meet the reply's rules all the same. A pipe's
// are echoed as they are read, so that a transcript reads like a session
// at the terminal; the terminal has shown its line already. Keys that a
// dumb terminal passed on, such as an arrow's sequence, do nothing.
std::string uneditedReply(OutputChannel& console, Keyboard& keyboard) {
  const bool echo = !keyboard.isTerminal();
  std::string line;
  for (;;) {
    Key key = keyboard.nextKey();
    switch (key.kind) {
      case Key::Kind::endOfInput:
        throw Failure(message::kInputPastEnd, Step::readReply, kStandardInput);
      case Key::Kind::interrupt:
        throw Failure::operatorBreak();
      case Key::Kind::enter:
        if (echo)
          console.endLine();
        else
          console.rowEndedByTerminal();
        return line;
      case Key::Kind::character:
        if (!fitsReply(line, key.byte)) {
          console.ringBell();
        } else {
          line += static_cast<char>(key.byte);
          if (echo)
            console.writeRaw(line.substr(line.size() - 1));
        }
        break;
      case Key::Kind::unmappable:
      case Key::Kind::control:
        console.ringBell();
        break;
      default:
        break;
    }
  }
}

std::string replyLine(OutputChannel& console, Keyboard& keyboard) {
  if (!keyboard.isTerminal())
    return uneditedReply(console, keyboard);
  if (!keyboard.editsInPlace()) {
    LineModeScope terminalEdits(keyboard);
    return uneditedReply(console, keyboard);
  }
  RawModeScope raw(keyboard);
  return editReply(console, keyboard);
}

}  // namespace

bool replyTakes(unsigned char byte) {
  return byte != static_cast<unsigned char>(BlockInput::kEndOfFileMark);
}

bool isWellFormedReply(std::string_view line) {
  size_t start = line.find_first_not_of(" \t\n");
  if (start == std::string_view::npos)
    return true;
  line.remove_prefix(start);
  if (line.front() != '"')
    return line.find(',') == std::string_view::npos;
  size_t close = line.find('"', 1);
  if (close == std::string_view::npos)
    return true;
  return line.find_first_not_of(' ', close + 1) == std::string_view::npos;
}

std::string askItem(OutputChannel& console, Keyboard& keyboard, std::string_view prompt,
                    bool questionMark) {
  for (;;) {
    console.printText(prompt);
    if (questionMark)
      console.printText("? ");
    std::string line = replyLine(console, keyboard);
    if (isWellFormedReply(line))
      return formItem(line);
    console.printText("Redo from start");
    console.endLine();
  }
}

std::string readKey(Keyboard& keyboard) {
  RawModeScope raw(keyboard);
  for (;;) {
    Key key = keyboard.nextKey();
    if (key.kind == Key::Kind::endOfInput)
      throw Failure(message::kInputPastEnd, Step::readKey, kStandardInput);
    if (key.kind == Key::Kind::interrupt)
      throw Failure::operatorBreak();
    if (key.kind == Key::Kind::suspend)
      keyboard.suspend();
    else if (key.byte != 0)
      return std::string(1, static_cast<char>(key.byte));
  }
}

}  // namespace zentra
