#pragma once

#include <string>

namespace zentra {

/// `text`, UTF-8, in the UTF-16 that the system's wide calls take names in;
/// empty when there is nothing to convert.
std::wstring wideOf(const std::string& text);

}  // namespace zentra
