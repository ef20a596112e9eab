#pragma once

#include <filesystem>
#include <string>

namespace zentra {

/// Another program's handle on a file, as a board showing the graph to a
/// caller holds it.
class HeldOpen {
 public:
  /// What the holder lets others do with the file meanwhile.
  enum class Sharing { readOnly, readAndWrite };

  HeldOpen(const std::filesystem::path& path, Sharing sharing);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  bool held() const;
  /// What the file this handle holds now has, from its start.
  std::string bytes() const;

 private:
  void* handle_;
};

}  // namespace zentra
