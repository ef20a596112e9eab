#include <windows.h>

#include "platform/file_names.h"
#include "platform/files_utf8_win32.h"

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
bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool startsWithOwnRoot(std::string_view text) {
  return startsWithDrive(text) ||
         (text.size() >= 2 && isSeparator(text[0]) && isSeparator(text[1]));
}

bool sameLetter(char a, char b) {
  return (a | 0x20) == (b | 0x20);
}

}  // namespace

// The board's names are this system's own: the drive and the backslashes
// stay, and the file system applies its own case rules.
std::string hostPath(std::string_view boardName, NameSpelling) {
  return std::string(boardName);
}

std::string pathOnDrive(std::string_view drive, std::string_view path) {
  if (drive.size() != 2 || !startsWithDrive(drive) || startsWithOwnRoot(path))
    return std::string(path);
  return std::string(drive) + std::string(path);
}

std::string workingDirectory() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  if (size == 0)
    return {};
  std::wstring directory(size, L'\0');
  if (GetCurrentDirectoryW(size, directory.data()) == 0)
    return {};
  return utf8Of(directory.c_str());
}

// A name with its drive and root, or a UNC name, is whole. One with a
// root but no drive (\logs) is on the working directory's drive, and one
// with the working directory's drive but no root (c:logs) in it; a name
// on another drive without a root depends on that drive's own directory,
// which the line cannot know, so it stays as it is.
std::string fullName(std::string_view directory, std::string_view name) {
  bool driveRelative = startsWithDrive(name) && !(name.size() > 2 && isSeparator(name[2]));
  if (directory.empty() || (startsWithOwnRoot(name) && !driveRelative))
    return std::string(name);
  if (driveRelative) {
    if (!startsWithDrive(directory) || !sameLetter(directory[0], name[0]))
      return std::string(name);
    name.remove_prefix(2);
  } else if (!name.empty() && isSeparator(name[0])) {
    return startsWithDrive(directory) ? std::string(directory.substr(0, 2)) + std::string(name)
                                      : std::string(name);
  }
  std::string full(directory);
  if (!isSeparator(full.back()))
    full += '\\';
  full += name;
  return full;
}

}  // namespace zentra
