#include "app/run_mode.h"

#include "textio/text_ops.h"

namespace zentra {

std::string commandLineText(const std::vector<std::string>& arguments) {
  std::string joined;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0)
      joined += ' ';
    joined += arguments[i];
  }
  size_t start = joined.find_first_not_of(' ');
  if (start == std::string::npos)
    return {};
  std::string text = joined.substr(start);
  text = text.substr(0, text.find_first_of(std::string_view("\r\0", 2)));
  return upperCase(text);
}

RunMode runModeFor(std::string_view commandLine) {
  return commandLine.find('/') == std::string_view::npos ? RunMode::setupMode : RunMode::graphMode;
}

}  // namespace zentra
