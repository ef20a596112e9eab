#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zentra::view {

/// The bytes of a file in the tests' testdata folder. A missing one
/// throws, so that a test of a fixture that has moved fails rather than
/// checking nothing.
inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZENTRA_VIEW_TESTDATA) + "/" + name, std::ios::binary);
  if (!in)
    throw std::runtime_error("no fixture " + name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace zentra::view
