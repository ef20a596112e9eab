/*
 * Gives a descriptor one owner at a time: moving from or releasing a FileDescriptor leaves -1
 * behind, which the destructor skips, so no descriptor is closed twice.
 */
#include <utility>

#include "platform/files.h"

namespace zentra {

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0)
    closeDescriptor(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      closeDescriptor(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int FileDescriptor::release() {
  return std::exchange(fd_, -1);
}

}  // namespace zentra
