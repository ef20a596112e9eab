/*
 * Keeps a read handle open on an existing file, so that other opens of it meet the chosen sharing
 * limits for as long as the object lives.
 */
#include "testing/held_open.h"

#include <windows.h>

namespace zentra {

HeldOpen::HeldOpen(const std::filesystem::path& path, Sharing sharing)
    : handle_(CreateFileW(
          path.wstring().c_str(), GENERIC_READ,
          sharing == Sharing::readOnly ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE,
          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

HeldOpen::~HeldOpen() {
  CloseHandle(handle_);
}

bool HeldOpen::held() const {
  return handle_ != INVALID_HANDLE_VALUE;
}

std::string HeldOpen::bytes() const {
  char buffer[256];
  DWORD got = 0;
  // The handle's position lasts between calls, so each read goes back to 0 first; at most 256
  // bytes are returned.
  SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
  ReadFile(handle_, buffer, sizeof buffer, &got, nullptr);
  return std::string(buffer, got);
}

}  // namespace zentra
