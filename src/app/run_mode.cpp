#include "app/run_mode.h"

#include "platform/manual_page.h"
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

InfoRequest infoRequestFor(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1)
    return InfoRequest::none;
  if (arguments[0] == "--help")
    return InfoRequest::usage;
  if (arguments[0] == "--version")
    return InfoRequest::version;
  return InfoRequest::none;
}

std::string infoText(InfoRequest request) {
  switch (request) {
    case InfoRequest::usage:
      return "Usage: zentra            set-up: ask for the settings, store them in zentra.dat\n"
             "       zentra /          graph mode: write yesterday's graph as zentra.dat says\n"
             "       zentra --version  print the version\n"
             "A \"/\" anywhere in the arguments means graph mode, so on Windows\n"
             "\"zentra /?\" runs the nightly job too.\n"
             "A failure at a terminal waits for a key: in graph mode " +
             std::to_string(kGraphModeHoldMs / 1000) +
             " seconds at most,\n"
             "and not at all in a background job.\n"
             "Manual: " +
             std::string(manualPageLocation()) + "\n";
    case InfoRequest::version:
      return "zentra " ZENTRA_VERSION "\n";
    case InfoRequest::none:
      break;
  }
  return {};
}

RunMode runModeFor(std::string_view commandLine) {
  return commandLine.find('/') == std::string_view::npos ? RunMode::setupMode : RunMode::graphMode;
}

}  // namespace zentra
