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
  return target.parent_path() /
         ("." + target.filename().string() + "." + std::to_string(random()) + ".new");
}

bool replaceWhole(const fs::path& target, std::string_view bytes, std::string& error) {
  const fs::path scratch = scratchNameFor(target);
  std::error_code ignored;
  if (!writeAll(scratch, bytes, error)) {
    fs::remove(scratch, ignored);
    return false;
  }
  if (const auto older = fs::status(target, ignored); fs::exists(older)) {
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
  const fs::file_status status = fs::status(target, failed);
  if (fs::is_directory(status)) {
    error = std::make_error_code(std::errc::is_a_directory).message();
    return false;
  }
  if (!fs::exists(status)) {
    return replaceWhole(target, bytes, error);
  }
  if (!fs::is_regular_file(status)) {
    return writeAll(target, bytes, error);
  }
  const fs::path resolved = fs::canonical(target, failed);
  return replaceWhole(failed ? target : resolved, bytes, error);
}

}  // namespace zentra::view
