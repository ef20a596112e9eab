#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zentra {

/// An item as the rules read it, with what was collected for it.
struct RuleItem {
  std::string text;
  bool quoted = false;
  std::string collected;
  /// More than 32,767 bytes were collected: the program must fail with
  /// "Out of memory" rather than give the item.
  bool tooLong = false;
};

/// The item-reading rules once more, by index over the bytes before the
/// first 0x1A, with no blocks and no pushed-back byte, as plainly as they
/// can be put: the reader, which takes its bytes a block at a time, is
/// held to this second reading.
class ItemRules {
 public:
  explicit ItemRules(std::string_view file) : bytes_(file.substr(0, file.find('\x1a'))) {}

  /// The next item, or nothing where the program must fail with "Input
  /// past end of file".
  std::optional<RuleItem> next() {
    while (has() && bytes_[at_] == ' ')
      ++at_;
    if (!has())
      return std::nullopt;
    RuleItem item;
    if (bytes_[at_] == '"') {
      item.quoted = true;
      item.collected += '"';
      ++at_;
      while (has() && bytes_[at_] != '"') {
        if (bytes_[at_] != '\0')
          item.collected += bytes_[at_];
        ++at_;
      }
      if (has())
        ++at_;
      while (has() && bytes_[at_] == ' ')
        ++at_;
      if (has() && bytes_[at_] == ',')
        ++at_;
      else
        passLineEnd();
    } else {
      while (has()) {
        char c = bytes_[at_];
        if (c == '\r' || c == '\n') {
          passLineEnd();
          break;
        }
        ++at_;
        if (c == ',')
          break;
        if (c != '\0')
          item.collected += c;
      }
    }
    item.tooLong = item.collected.size() > 32767;
    item.text = form(item.collected);
    return item;
  }

 private:
  bool has() const { return at_ < bytes_.size(); }

  /// Passes over the line end at `at_`, if one is there: a CR LF pair is
  /// one, and so is any other CR or LF alone.
  void passLineEnd() {
    if (bytes_.compare(at_, 2, "\r\n") == 0)
      at_ += 2;
    else if (has() && (bytes_[at_] == '\r' || bytes_[at_] == '\n'))
      ++at_;
  }

  static std::string form(std::string_view collected) {
    size_t start = 0;
    while (start < collected.size() &&
           (collected[start] == ' ' || collected[start] == '\t' || collected[start] == '\n')) {
      ++start;
    }
    std::string_view rest = collected.substr(start);
    if (!rest.empty() && rest[0] == '"') {
      rest.remove_prefix(1);
      size_t close = rest.find('"');
      return std::string(close == std::string_view::npos ? rest : rest.substr(0, close));
    }
    size_t end = rest.size();
    while (end > 0 && rest[end - 1] == ' ')
      --end;
    return std::string(rest.substr(0, end));
  }

  std::string bytes_;
  size_t at_ = 0;
};

}  // namespace zentra
