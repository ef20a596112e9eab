#pragma once

#include <string_view>

namespace zentra {

/// Where an operator finds the manual on this system, as --help names it:
/// each system's package puts it somewhere else.
std::string_view manualPageLocation();

}  // namespace zentra
