/*
 * Tells an operator on a POSIX system how to open the manual, as fixed text.
 */
#include "platform/manual_page.h"

namespace zentra {

std::string_view manualPageLocation() {
  return "man zentra, or man -l man/zentra.1 in the source tree";
}

}  // namespace zentra
