#include "textio/item_reader.h"

#include <utility>

#include "platform/failure.h"

namespace zentra {

TextItemReader::TextItemReader(std::unique_ptr<BlockSource> source) : input_(std::move(source)) {}

// Collecting: which bytes belong to the item, and where the next one
// begins. The text the caller gets is formed from them by formItem.
std::string TextItemReader::readItem() {
  auto skipBlanks = [this] {
    while (input_.peek() == ' ')
      input_.skip(1);
  };
  skipBlanks();
  int byte = input_.peek();
  if (byte == kEnd)
    throw Failure::ofFile(message::kInputPastEnd, input_.readingStep(), input_.name());
  std::string collected;
  if (byte == '"') {
    // Quoted: everything up to the closing quote, commas and line ends
    // too; then blanks, and a comma or a line end, go with the item.
    input_.skip(1);
    collected += '"';
    while ((byte = input_.peek()) != kEnd) {
      input_.skip(1);
      if (byte == '"')
        break;
      if (byte != 0)
        collected += static_cast<char>(byte);
    }
    skipBlanks();
    byte = input_.peek();
    if (byte == ',') {
      input_.skip(1);
    } else if (byte == '\r') {
      input_.skip(1);
      if (input_.peek() == '\n')
        input_.skip(1);
    }
    return formItem(collected);
  }
  // Unquoted: up to a comma or a CR (with the LF after it). An LF inside
  // the item is dropped, and so is a CR right after LFs: a line end written
  // backwards runs the lines together instead of ending the item.
  bool afterLineFeed = false;
  while ((byte = input_.peek()) != kEnd) {
    input_.skip(1);
    if (byte == ',')
      break;
    if (byte == 0)
      continue;
    if (byte == '\n') {
      afterLineFeed = true;
      continue;
    }
    if (byte == '\r') {
      if (afterLineFeed) {
        afterLineFeed = false;
        continue;
      }
      if (input_.peek() == '\n')
        input_.skip(1);
      break;
    }
    afterLineFeed = false;
    collected += static_cast<char>(byte);
  }
  return formItem(collected);
}

std::string formItem(std::string_view collected) {
  size_t start = 0;
  while (start < collected.size() &&
         (collected[start] == ' ' || collected[start] == '\t' || collected[start] == '\n'))
    ++start;
  collected.remove_prefix(start);
  if (collected.empty())
    return {};
  if (collected.front() == '"') {
    collected.remove_prefix(1);
    return std::string(collected.substr(0, collected.find('"')));
  }
  return std::string(collected.substr(0, collected.find_last_not_of(' ') + 1));
}

TextItemReader openForReading(std::string_view boardName, FileSteps steps) {
  return openForReading([boardName, steps] { return fileSource(boardName, steps); });
}

TextItemReader openForReading(const SourceOpener& open) {
  bool lineFeedsOnly = !holdsCarriageReturn(*open());
  std::unique_ptr<BlockSource> source = open();
  if (lineFeedsOnly)
    source = lineFeedsAsCarriageReturns(std::move(source));
  return TextItemReader(std::move(source));
}

}  // namespace zentra
