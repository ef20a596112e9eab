#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cerrno>
#include <cwchar>

#include "platform/files_utf8.h"
#include "platform/files_utf8_win32.h"

namespace zentra {

std::string utf8Of(const wchar_t* wide) {
  int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0)
    return {};
  std::string text(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  text.pop_back();
  return text;
}

// Bytes that are not UTF-8 are read in the system's own code page, as a
// narrow name always was.
std::wstring wideOf(const std::string& text) {
  UINT page = CP_UTF8;
  DWORD flags = MB_ERR_INVALID_CHARS;
  int size = MultiByteToWideChar(page, flags, text.c_str(), -1, nullptr, 0);
  if (size <= 0) {
    page = CP_ACP;
    flags = 0;
    size = MultiByteToWideChar(page, flags, text.c_str(), -1, nullptr, 0);
  }
  if (size <= 0)
    return {};
  std::wstring wide(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(page, flags, text.c_str(), -1, wide.data(), size);
  wide.pop_back();
  return wide;
}

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // The wide line is the same line; should it ever disagree, the narrow
  // arguments are still the program's own.
  if (wide == nullptr || count != argc) {
    if (wide != nullptr)
      LocalFree(wide);
    return std::vector<std::string>(argv + 1, argv + argc);
  }
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i)
    arguments.push_back(utf8Of(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::string_view systemHelpSwitch() {
  return "/?";
}

std::FILE* openUtf8ForReading(const std::string& name) {
  std::wstring wide = wideOf(name);
  if (wide.empty() && !name.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  return _wfopen(wide.c_str(), L"rb");
}

}  // namespace zentra
