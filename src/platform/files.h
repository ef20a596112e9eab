#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentra {

/// A file opened for reading by its board name (see hostPath). Closed when
/// it goes out of scope. Every refusal of the system becomes a Failure with
/// the message an operator knows.
class InputFile {
 public:
  explicit InputFile(std::string_view boardName);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  /// Reads up to `size` bytes into `buffer`; returns 0 at the end.
  size_t read(char* buffer, size_t size);

 private:
  int fd_ = -1;
};

/// A file created or replaced by its board name. Each write reaches the
/// system before it returns, so a refusing disk is reported at the line
/// that did not fit. close() reports a late error; the destructor, reached
/// only when the run is already failing, closes quietly.
class OutputFile {
 public:
  explicit OutputFile(std::string_view boardName);
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  void close();

 private:
  int fd_ = -1;
};

}  // namespace zentra
