#include "textio/item_reader.h"

#include <string>
#include <utility>

#include "platform/failure.h"

namespace zentra {

TextItemReader::TextItemReader(std::unique_ptr<BlockSource> source) : input_(std::move(source)) {}

void TextItemReader::skipLineEnd() {
  int byte = input_.peek();
  if (byte == '\r') {
    input_.skip(1);
    if (input_.peek() == '\n')
      input_.skip(1);
  } else if (byte == '\n') {
    input_.skip(1);
  }
}

// Checked as the bytes come, so that a file of one endless line costs no
// more memory than the limit.
void TextItemReader::collect(std::string& collected, int byte) const {
  if (collected.size() == kMaxItemBytes) {
    throw Failure::ofFile(message::kOutOfMemory, input_.readingStep(), input_.name(),
                  "item " + std::to_string(items_) + " is longer than " +
                      std::to_string(kMaxItemBytes) + " bytes");
  }
  collected += static_cast<char>(byte);
}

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
  ++items_;
  std::string collected;
  if (byte == '"') {
    // Quoted: everything up to the closing quote, commas and line ends
    // too; then blanks, and a comma or a line end, go with the item.
    input_.skip(1);
    collect(collected, '"');
    while ((byte = input_.peek()) != kEnd) {
      input_.skip(1);
      if (byte == '"')
        break;
      if (byte != 0)
        collect(collected, byte);
    }
    skipBlanks();
    if (input_.peek() == ',')
      input_.skip(1);
    else
      skipLineEnd();
    return formItem(collected);
  }
  // Unquoted: up to a comma or a line end.
  while ((byte = input_.peek()) != kEnd) {
    if (byte == '\r' || byte == '\n') {
      skipLineEnd();
      break;
    }
    input_.skip(1);
    if (byte == ',')
      break;
    if (byte != 0)
      collect(collected, byte);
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

}  // namespace zentra
