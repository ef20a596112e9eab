#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentra {

/// Owns an open file descriptor and closes it, quietly, when dropped.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  /// Gives up ownership, for a close whose result matters.
  int release();

 private:
  int fd_ = -1;
};

/// A file opened for reading by its board name (see hostPath). Closed when
/// it goes out of scope. Every refusal of the system becomes a Failure with
/// the message an operator knows.
class InputFile {
 public:
  explicit InputFile(std::string_view boardName);

  /// Reads up to `size` bytes into `buffer`; returns 0 at the end.
  size_t read(char* buffer, size_t size);

 private:
  FileDescriptor fd_;
};

/// A file created or replaced by its board name. Each write reaches the
/// system before it returns, so a refusing disk is reported at the line
/// that did not fit. close() reports a late error; the destructor, reached
/// only when the run is already failing, closes quietly.
class OutputFile {
 public:
  explicit OutputFile(std::string_view boardName);

  void write(std::string_view bytes);
  void close();

 private:
  FileDescriptor fd_;
};

}  // namespace zentra
