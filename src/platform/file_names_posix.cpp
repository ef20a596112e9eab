#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>
#include <optional>
#include <vector>

#include "platform/cp437.h"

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

/// The entry of `directory` that `name` stands for, or nothing when there
/// is none: the name as written first, then the one match whatever its
/// case. `prefix` is the directory's name as it starts the entry's.
std::optional<std::string> findEntry(const std::string& prefix, const std::string& directory,
                                     const std::string& name) {
  if (exists(prefix + name))
    return name;
  std::string matched = matchInDirectory(directory, name);
  if (matched != name)
    return matched;
  return std::nullopt;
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

std::string hostPath(std::string_view boardName, NameSpelling spelling) {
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
    const std::string& raw = parts[i];
    std::string directory = i == 0 ? "" : (result.empty() ? "/" : result);
    if (i > 0)
      result += '/';
    // The settings keep names in code page 437, as a DOS board wrote them,
    // unless an editor saved them in UTF-8 and said so.
    std::string converted = spelling == NameSpelling::boardInUtf8 ? raw : utf8FromCp437Text(raw);
    if (!resolving || raw.empty() || raw == "." || raw == "..") {
      result += converted;
      continue;
    }
    // A board that kept its names as raw bytes goes on finding them.
    std::optional<std::string> found = findEntry(result, directory, converted);
    if (!found && converted != raw)
      found = findEntry(result, directory, raw);
    // What matches nothing keeps the converted spelling, which is what a
    // created file gets.
    result += found.value_or(converted);
    resolving = found.has_value();
  }
  return result;
}

std::string pathOnDrive(std::string_view, std::string_view path) {
  return std::string(path);
}

std::string workingDirectory() {
  std::string directory(256, '\0');
  while (getcwd(directory.data(), directory.size()) == nullptr) {
    if (errno != ERANGE)
      return {};
    directory.resize(directory.size() * 2);
  }
  directory.resize(directory.find('\0'));
  return directory;
}

std::string fullName(std::string_view directory, std::string_view name) {
  if (directory.empty() || name.starts_with('/'))
    return std::string(name);
  std::string full(directory);
  if (!full.ends_with('/'))
    full += '/';
  full += name;
  return full;
}

}  // namespace zentra
