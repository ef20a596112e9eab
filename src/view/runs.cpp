/*
 * Groups neighbouring cells by attribute; the spans point into the line, which must outlive the
 * runs.
 */
#include "view/runs.h"

namespace zentra::view {

std::vector<Run> attributeRuns(const DisplayLine& line) {
  std::vector<Run> runs;
  size_t begin = 0;
  // Reaching line.size() closes the last run; testing for it first keeps line[at] in range.
  for (size_t at = 1; at <= line.size(); ++at) {
    if (at == line.size() || line[at].attribute != line[begin].attribute) {
      runs.push_back(Run{line[begin].attribute, std::span(line).subspan(begin, at - begin)});
      begin = at;
    }
  }
  return runs;
}

}  // namespace zentra::view
