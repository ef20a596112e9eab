#pragma once

#include <string>

namespace zentra {

/// `text`, UTF-8, in the UTF-16 that the system's wide calls take names in;
/// empty when there is nothing to convert.
std::wstring wideOf(const std::string& text);

/// `wide`, a name or text the system gave in UTF-16, in UTF-8.
std::string utf8Of(const wchar_t* wide);

}  // namespace zentra
