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
      if (has() && bytes_[at_] == ',') {
        ++at_;
      } else if (has() && bytes_[at_] == '\r') {
        ++at_;
        if (has() && bytes_[at_] == '\n')
          ++at_;
      }
    } else {
      bool lineFeedJustSeen = false;
      while (has()) {
        char c = bytes_[at_++];
        if (c == ',')
          break;
        if (c == '\0')
          continue;
        if (c == '\n') {
          lineFeedJustSeen = true;
          continue;
        }
        if (c == '\r' && lineFeedJustSeen) {
          lineFeedJustSeen = false;
          continue;
        }
        if (c == '\r') {
          if (has() && bytes_[at_] == '\n')
            ++at_;
          break;
        }
        lineFeedJustSeen = false;
        item.collected += c;
      }
    }
    item.text = form(item.collected);
    return item;
  }

 private:
  bool has() const { return at_ < bytes_.size(); }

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
