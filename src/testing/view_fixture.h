#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace zentra::view {

/// The bytes of a file in the tests' testdata folder.
inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZENTRA_VIEW_TESTDATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zentra::view
