#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/failure.h"
#include "platform/file_names.h"

namespace zentra {
namespace {

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string parentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

/// The message for a refused open. A missing file and a missing directory
/// get different messages because the operator mends them differently.
std::string_view openMessage(int error, const std::string& path, std::string_view otherwise) {
  switch (error) {
    case ENOENT:
      return isDirectory(parentOf(path)) ? message::kFileNotFound : message::kPathNotFound;
    case ENOTDIR:
    case ELOOP:
      return message::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return message::kAccessError;
    case ENAMETOOLONG:
      return message::kBadFileName;
    case EBUSY:
    case ETXTBSY:
      return message::kPermissionDenied;
    default:
      return otherwise;
  }
}

std::string_view writeMessage(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return message::kDiskFull;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return message::kPermissionDenied;
    default:
      return message::kAccessError;
  }
}

std::string checkedHostPath(std::string_view boardName) {
  if (boardName.empty())
    throw Failure(message::kBadFileNameOrNumber);
  std::string path = hostPath(boardName);
  if (path.empty())
    throw Failure(message::kBadFileName);
  return path;
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0)
    ::close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int FileDescriptor::release() {
  return std::exchange(fd_, -1);
}

InputFile::InputFile(std::string_view boardName) {
  std::string path = checkedHostPath(boardName);
  fd_ = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd_.get() < 0)
    throw Failure(openMessage(errno, path, message::kFileNotFound));
  struct stat info;
  if (fstat(fd_.get(), &info) == 0 && S_ISDIR(info.st_mode))
    throw Failure(message::kAccessError);
}

size_t InputFile::read(char* buffer, size_t size) {
  while (true) {
    ssize_t got = ::read(fd_.get(), buffer, size);
    if (got >= 0)
      return static_cast<size_t>(got);
    if (errno != EINTR)
      throw Failure(message::kAccessError);
  }
}

OutputFile::OutputFile(std::string_view boardName) {
  std::string path = checkedHostPath(boardName);
  fd_ = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd_.get() >= 0)
    return;
  int error = errno;
  if (error == ENOSPC || error == EDQUOT || error == EMFILE || error == ENFILE) {
    throw Failure(message::kTooManyFiles);
  }
  throw Failure(openMessage(error, path, message::kTooManyFiles));
}

void OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd_.get(), bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<size_t>(put));
    } else if (put == 0) {
      throw Failure(message::kDiskFull);
    } else if (errno != EINTR) {
      throw Failure(writeMessage(errno));
    }
  }
}

void OutputFile::close() {
  int fd = fd_.release();
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
    throw Failure(writeMessage(errno));
}

}  // namespace zentra
