#pragma once

#include <windows.h>

#include <string>

namespace zentra {

/// The system's own words for `error` (a GetLastError code), without the
/// line end and full stop it ends them with.
std::string systemMessage(DWORD error);

}  // namespace zentra
