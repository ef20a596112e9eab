#pragma once

#include <span>
#include <vector>

#include "view/display.h"

namespace zentra::view {

/// A stretch of neighbouring cells of one line that share their colours.
struct Run {
  Attribute attribute;
  std::span<const Cell> cells;
};

/// Cuts `line` into runs, left to right, each as long as it can be. An
/// empty line has no runs.
std::vector<Run> attributeRuns(const DisplayLine& line);

}  // namespace zentra::view
