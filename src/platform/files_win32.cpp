#include <windows.h>
// After windows.h, which it needs.
#include <io.h>

#include <fcntl.h>

#include <utility>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/files.h"

namespace zentra {
namespace {

/// A board's name is code page 437 text, as a DOS board wrote it.
std::wstring wideName(std::string_view name) {
  std::wstring wide;
  wide.reserve(name.size());
  for (char c : name) {
    unsigned char byte = static_cast<unsigned char>(c);
    wide += static_cast<wchar_t>(byte < 0x80 ? byte : cp437ToUnicode(byte));
  }
  return wide;
}

/// The message for a refused open. A missing file to be written would
/// have been created, so it is the path that is missing.
std::string_view openMessage(DWORD error, bool writing) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return writing ? message::kPathNotFound : message::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return message::kPathNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return message::kPermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return message::kDiskFull;
    case ERROR_TOO_MANY_OPEN_FILES:
      return message::kTooManyFiles;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return message::kBadFileName;
    default:
      return message::kAccessError;
  }
}

std::string_view transferMessage(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return message::kDiskFull;
    case ERROR_LOCK_VIOLATION:
    case ERROR_SHARING_VIOLATION:
      return message::kPermissionDenied;
    default:
      return message::kAccessError;
  }
}

// Wine reports a name part longer than the file system allows as a
// missing path, Windows as a bad name; it is the name that is at fault.
constexpr size_t kLongestNamePart = 255;

bool hasOverlongPart(std::string_view name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("\\/", start);
    if (end == std::string_view::npos)
      end = name.size();
    if (end - start > kLongestNamePart)
      return true;
    start = end + 1;
  }
  return false;
}

HANDLE handleOf(const FileDescriptor& fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd.get()));
}

FileDescriptor openFile(std::string_view boardName, DWORD access, DWORD share, DWORD creation) {
  if (boardName.empty())
    throw Failure(message::kBadFileNameOrNumber);
  if (hasOverlongPart(boardName))
    throw Failure(message::kBadFileName);
  std::wstring name = wideName(hostPath(boardName));
  HANDLE handle =
      CreateFileW(name.c_str(), access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    throw Failure(openMessage(GetLastError(), creation != OPEN_EXISTING));
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    throw Failure(message::kTooManyFiles);
  }
  return FileDescriptor(fd);
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0)
    _close(fd_);
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      _close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int FileDescriptor::release() {
  return std::exchange(fd_, -1);
}

// The board may still be appending to its list while it is read.
InputFile::InputFile(std::string_view boardName)
    : path_(hostPath(boardName)),
      fd_(openFile(boardName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)) {}

size_t InputFile::read(char* buffer, size_t size) {
  DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(handleOf(fd_), buffer, wanted, &got, nullptr)) {
    DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
      return 0;
    throw Failure(transferMessage(error));
  }
  return got;
}

struct OutputFile::State {
  FileDescriptor fd;
};

OutputFile::OutputFile(std::string_view boardName)
    : state_(std::make_unique<State>(
          State{openFile(boardName, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS)})) {}

OutputFile::~OutputFile() = default;
OutputFile::OutputFile(OutputFile&& other) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&& other) noexcept = default;

void OutputFile::write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD wanted = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    DWORD put = 0;
    if (!WriteFile(handleOf(state_->fd), bytes.data(), wanted, &put, nullptr))
      throw Failure(transferMessage(GetLastError()));
    if (put == 0)
      throw Failure(message::kDiskFull);
    bytes.remove_prefix(put);
  }
}

void OutputFile::close() {
  int fd = state_->fd.release();
  if (fd >= 0 && _close(fd) != 0)
    throw Failure(message::kAccessError);
}

}  // namespace zentra
