/*
 * Answers with fixed text: a man command, and another for build trees.
 */
#include "platform/manual_page.h"

namespace zentra {

std::string_view manualPageLocation() {
  return "man zentra, or man -l build/man/linux/zentra.1 in a build of the tree";
}

}  // namespace zentra
