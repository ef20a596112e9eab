#include "view/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace zentra::view {

namespace {

namespace fs = std::filesystem;

bool writeAll(const fs::path& path, std::string_view bytes, std::string& error) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  const bool written =
      std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  if (!written) {
    error = std::strerror(errno);
  }
  if (std::fclose(file) != 0 && written) {
    error = std::strerror(errno);
    return false;
  }
  return written;
}

// Beside the target, so that the rename stays on one file system, and
// hidden, so that a web server's listing never shows a half-written page.
fs::path scratchNameFor(const fs::path& target) {
  std::random_device random;
  const unsigned long long unique = (static_cast<unsigned long long>(random()) << 32) ^ random();
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(unique) + ".new");
}

// `older` is the file the new one replaces, whose permissions it takes.
bool replaceWhole(const fs::path& target, fs::file_status older, std::string_view bytes,
                  std::string& error) {
  const fs::path scratch = scratchNameFor(target);
  std::error_code ignored;
  if (!writeAll(scratch, bytes, error)) {
    fs::remove(scratch, ignored);
    return false;
  }
  if (fs::exists(older)) {
    fs::permissions(scratch, older.permissions(), ignored);
  }
  std::error_code renamed;
  fs::rename(scratch, target, renamed);
  if (renamed) {
    error = renamed.message();
    fs::remove(scratch, ignored);
    return false;
  }
  return true;
}

}  // namespace

bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
  std::error_code failed;
  const fs::path target(path);
  const fs::file_status named = fs::symlink_status(target, failed);
  const fs::file_status reached = fs::status(target, failed);
  if (fs::is_directory(reached)) {
    error = std::make_error_code(std::errc::is_a_directory).message();
    return false;
  }
  // A terminal or a pipe cannot be replaced, only written to; a disk
  // device is never written at all.
  if (fs::is_character_file(reached) || fs::is_fifo(reached)) {
    return writeAll(target, bytes, error);
  }
  if (fs::exists(reached) && !fs::is_regular_file(reached)) {
    error = "not a regular file";
    return false;
  }
  // A link in the picture's place is replaced, not followed: whoever may
  // write the web folder must not lead the picture onto another file.
  return replaceWhole(target, fs::is_symlink(named) ? fs::file_status() : reached, bytes, error);
}

}  // namespace zentra::view
