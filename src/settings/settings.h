#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/files.h"

namespace zentra {

inline constexpr const char* kSettingsFileName = "zentra.dat";
inline constexpr const char* kDefaultLogsPath = "\\sbbs\\data\\logs";
inline constexpr const char* kDefaultOutputPath = "graph.asc";

/// The coloured parts of the graph. The base colour is the one the graph
/// falls back to between its parts.
enum class GraphElement { Base, Label1, Label2, TimeLine, Grid, UsageData, Stats1, Stats2 };

/// Stats2 is the last element.
inline constexpr size_t kGraphElementCount = static_cast<size_t>(GraphElement::Stats2) + 1;

enum class ColourHalf { foreground, background };

/// The colour names of one part of the graph, as the operator typed them.
struct ColourPair {
  std::string foreground;
  std::string background;

  bool operator==(const ColourPair&) const = default;
  std::string& operator[](ColourHalf half) {
    return half == ColourHalf::foreground ? foreground : background;
  }
  const std::string& operator[](ColourHalf half) const {
    return half == ColourHalf::foreground ? foreground : background;
  }
};

/// One colour pair per GraphElement.
struct ElementColourNames {
  std::array<ColourPair, kGraphElementCount> pairs;

  bool operator==(const ElementColourNames&) const = default;
  ColourPair& operator[](GraphElement element) { return pairs[static_cast<size_t>(element)]; }
  const ColourPair& operator[](GraphElement element) const {
    return pairs[static_cast<size_t>(element)];
  }
};

/// What no question asks and no line of zentra.dat holds keeps this: the
/// base colour is grey on black on every board.
inline ElementColourNames unaskedColourNames() {
  ElementColourNames names;
  names[GraphElement::Base] = {"grey", "black"};
  return names;
}

/// What the set-up dialogue decided and every graph run uses.
struct Settings {
  /// A letter and a colon, always two characters.
  std::string drive;
  /// The LOGS directory on that drive, without a final backslash.
  std::string logsPath;
  /// The graph file, relative to the working directory or complete.
  std::string outputPath;
  ElementColourNames colourNames = unaskedColourNames();
  /// How the names are spelt: in code page 437, as set-up stores them, or
  /// in UTF-8 where an editor saved the file so and said so with its mark.
  NameSpelling names = NameSpelling::board;
};

}  // namespace zentra
