#pragma once

// The sample board's settings file, sample/zentra.dat: the one zentra.dat
// that the tests, the benchmarks and the fuzz targets start from.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace zentra {

/// The bytes of sample/zentra.dat.
inline std::string sampleSettingsFile() {
  std::ifstream in(ZENTRA_SAMPLE_SETTINGS, std::ios::binary);
  if (!in)
    throw std::runtime_error(std::string("no sample settings file ") + ZENTRA_SAMPLE_SETTINGS);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

/// sample/zentra.dat for a board of its own: its second line, the LOGS
/// path, and its third, the graph file, replaced; every other line as the
/// sample has it.
inline std::string sampleSettings(const std::string& logsPath, const std::string& output) {
  const std::string sample = sampleSettingsFile();
  std::string settings;
  size_t at = 0;
  for (int line = 1; at < sample.size(); ++line) {
    size_t end = sample.find("\r\n", at);
    end = end == std::string::npos ? sample.size() : end + 2;
    if (line == 2)
      settings += logsPath + "\r\n";
    else if (line == 3)
      settings += output + "\r\n";
    else
      settings += sample.substr(at, end - at);
    at = end;
  }
  return settings;
}

}  // namespace zentra
