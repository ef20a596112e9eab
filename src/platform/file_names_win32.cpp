#include "platform/file_names.h"

namespace zentra {
namespace {

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool startsWithDrive(std::string_view text) {
  return text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == ':';
}

// A UNC name (\\server\share, or \\?\C:\ for a long path) holds its
// own root, as a name with a drive letter does.
bool startsWithOwnRoot(std::string_view text) {
  auto separator = [](char c) { return c == '\\' || c == '/'; };
  return startsWithDrive(text) || (text.size() >= 2 && separator(text[0]) && separator(text[1]));
}

}  // namespace

// The board's names are this system's own: the drive and the backslashes
// stay, and the file system applies its own case rules.
std::string hostPath(std::string_view boardName) {
  return std::string(boardName);
}

std::string pathOnDrive(std::string_view drive, std::string_view path) {
  if (drive.size() != 2 || !startsWithDrive(drive) || startsWithOwnRoot(path))
    return std::string(path);
  return std::string(drive) + std::string(path);
}

}  // namespace zentra
