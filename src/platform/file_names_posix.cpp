#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

namespace zentra {
namespace {

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char foldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (foldCase(a[i]) != foldCase(b[i]))
      return false;
  }
  return true;
}

bool exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

/// The one entry of `directory` that matches `name` case-blind, or `name`
/// itself when none or several do: a guess between two files would be worse
/// than reporting the name as written.
std::string matchInDirectory(const std::string& directory, const std::string& name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.empty() ? "." : directory.c_str()),
                                          closedir);
  if (!dir)
    return name;
  std::string found;
  int matches = 0;
  while (const dirent* entry = readdir(dir.get())) {
    if (sameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      ++matches;
    }
  }
  return matches == 1 ? found : name;
}

std::vector<std::string> splitComponents(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    parts.emplace_back(path.substr(start, slash - start));
    if (slash == std::string_view::npos)
      break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

std::string hostPath(std::string_view boardName) {
  if (boardName.size() >= 2 && isAsciiLetter(boardName[0]) && boardName[1] == ':') {
    boardName.remove_prefix(2);
  }
  std::string path(boardName);
  for (char& c : path) {
    if (c == '\\')
      c = '/';
  }

  std::vector<std::string> parts = splitComponents(path);
  std::string result;
  bool resolving = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string directory = result;
    if (i > 0)
      result += '/';
    if (!resolving || part.empty() || part == "." || part == "..") {
      result += part;
      continue;
    }
    if (exists(result + part)) {
      result += part;
      continue;
    }
    std::string matched =
        matchInDirectory(i == 0 ? "" : (directory.empty() ? "/" : directory), part);
    result += matched;
    if (matched == part)
      resolving = false;
  }
  return result;
}

std::string pathOnDrive(std::string_view, std::string_view path) {
  return std::string(path);
}

}  // namespace zentra
