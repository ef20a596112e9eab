#include "platform/files_utf8.h"

namespace zentra {

// Names here are bytes, spelt in UTF-8 by convention: nothing to convert.
std::vector<std::string> utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string_view systemHelpSwitch() {
  return {};
}

std::FILE* openUtf8ForReading(const std::string& name) {
  return std::fopen(name.c_str(), "rb");
}

}  // namespace zentra
