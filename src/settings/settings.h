#pragma once

#include <array>
#include <string>

namespace zentra {

inline constexpr int kColourNameCount = 14;
inline constexpr const char* kSettingsFileName = "zentra.dat";
inline constexpr const char* kDefaultLogsPath = "\\sbbs\\data\\logs";
inline constexpr const char* kDefaultOutputPath = "graph.asc";

/// What the set-up dialogue decided and every graph run uses.
struct Settings {
  /// A letter and a colon, always two characters.
  std::string drive;
  /// The LOGS directory on that drive, without a final backslash.
  std::string logsPath;
  /// The graph file, relative to the working directory or complete.
  std::string outputPath;
  /// Entry k (0-based here) is the foreground of graph element k + 1 for
  /// k below 7, and entry k + 7 its background.
  std::array<std::string, kColourNameCount> colourNames;
};

}  // namespace zentra
