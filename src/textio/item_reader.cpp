#include "textio/item_reader.h"

#include <utility>

#include "platform/failure.h"

namespace zentra {

TextItemReader::TextItemReader(std::unique_ptr<BlockSource> source) : input_(std::move(source)) {}

void TextItemReader::skipBlanks() {
  while (input_.peek() == ' ')
    input_.skip(1);
}

void TextItemReader::collectQuoted(std::string& collected) {
  collected += '"';
  for (int byte = input_.peek(); byte != kEnd; byte = input_.peek()) {
    input_.skip(1);
    if (byte == '"')
      break;
    if (byte != 0)
      collected += static_cast<char>(byte);
  }
  skipBlanks();
  int byte = input_.peek();
  if (byte == ',') {
    input_.skip(1);
  } else if (byte == '\r') {
    input_.skip(1);
    if (input_.peek() == '\n')
      input_.skip(1);
  }
}

void TextItemReader::collectUnquoted(std::string& collected) {
  bool afterLineFeed = false;
  for (int byte = input_.peek(); byte != kEnd; byte = input_.peek()) {
    input_.skip(1);
    if (byte == ',')
      return;
    if (byte == 0)
      continue;
    if (byte == '\n') {
      afterLineFeed = true;
      continue;
    }
    if (byte == '\r') {
      // A CR right after LFs belongs to a line end written backwards, which
      // runs the lines together instead of ending the item.
      if (afterLineFeed) {
        afterLineFeed = false;
        continue;
      }
      if (input_.peek() == '\n')
        input_.skip(1);
      return;
    }
    afterLineFeed = false;
    collected += static_cast<char>(byte);
  }
}

std::string TextItemReader::readItem() {
  skipBlanks();
  int byte = input_.peek();
  if (byte == kEnd)
    throw Failure(message::kInputPastEnd, input_.name());
  std::string collected;
  if (byte == '"') {
    input_.skip(1);
    collectQuoted(collected);
  } else {
    collectUnquoted(collected);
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

TextItemReader openForReading(std::string_view boardName) {
  return openForReading([boardName] { return fileSource(boardName); });
}

TextItemReader openForReading(const SourceOpener& open) {
  bool lineFeedsOnly = !holdsCarriageReturn(*open());
  std::unique_ptr<BlockSource> source = open();
  if (lineFeedsOnly)
    source = lineFeedsAsCarriageReturns(std::move(source));
  return TextItemReader(std::move(source));
}

}  // namespace zentra
