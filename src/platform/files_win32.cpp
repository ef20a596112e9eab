#include <windows.h>
// After windows.h, which it needs.
#include <io.h>

#include <fcntl.h>

#include <utility>

#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/system_message_win32.h"

namespace zentra {
namespace {

// Wine reports a name part longer than the file system allows as a missing
// path, Windows as a bad name; it is the name that is at fault.
constexpr size_t kLongestNamePart = 255;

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

// What replacing a file that another program has open gives.
bool isHeldOpen(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
      return true;
    default:
      return false;
  }
}

bool isNoRoom(DWORD error) {
  return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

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

std::string checkedName(std::string_view boardName) {
  if (boardName.empty())
    throw Failure(message::kBadFileNameOrNumber, "the name is empty");
  if (hasOverlongPart(boardName))
    throw Failure(message::kBadFileName, std::string(boardName), systemMessage(ERROR_INVALID_NAME));
  return hostPath(boardName);
}

HANDLE handleOf(const FileDescriptor& fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd.get()));
}

/// Owns `handle` as a C runtime descriptor, so that FileDescriptor closes it.
FileDescriptor adopt(HANDLE handle, const std::string& name) {
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    throw Failure(message::kTooManyFiles, name, systemMessage(ERROR_TOO_MANY_OPEN_FILES));
  }
  return FileDescriptor(fd);
}

HANDLE openHandle(const std::string& name, DWORD access, DWORD share, DWORD creation) {
  return CreateFileW(wideName(name).c_str(), access, share, nullptr, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

/// `name` opened, or the refusal as the failure an operator knows.
FileDescriptor openOrRefuse(const std::string& name, DWORD access, DWORD share, DWORD creation) {
  HANDLE handle = openHandle(name, access, share, creation);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    throw Failure(openMessage(error, (access & GENERIC_WRITE) != 0), name, systemMessage(error));
  }
  return adopt(handle, name);
}

/// 0 when all of `bytes` went out.
DWORD writeAll(const FileDescriptor& fd, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD wanted = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    DWORD put = 0;
    if (!WriteFile(handleOf(fd), bytes.data(), wanted, &put, nullptr))
      return GetLastError();
    if (put == 0)
      return ERROR_DISK_FULL;
    bytes.remove_prefix(put);
  }
  return 0;
}

std::string directoryOf(const std::string& name) {
  size_t cut = name.find_last_of("\\/:");
  if (cut == std::string::npos)
    return "";
  return name.substr(0, cut + 1);
}

std::string baseNameOf(const std::string& name) {
  size_t cut = name.find_last_of("\\/:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

void closeDescriptor(int fd) {
  _close(fd);
}

// The board may still be appending to its list while it is read.
InputFile::InputFile(std::string_view boardName)
    : path_(checkedName(boardName)),
      fd_(openOrRefuse(path_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING)) {}

size_t InputFile::read(char* buffer, size_t size) {
  DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  DWORD got = 0;
  if (!ReadFile(handleOf(fd_), buffer, wanted, &got, nullptr)) {
    DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
      return 0;
    throw Failure(transferMessage(error), path_, systemMessage(error));
  }
  return got;
}

// The new bytes go to a file of its own beside the target, which takes the
// target's place at close(). A target that another program holds open
// without letting it be replaced (a board showing the graph to a caller)
// is written in place instead.
struct OutputFile::State {
  std::string path;
  FileDescriptor out;
  // The existing file, opened as writing in place opens it: the open makes
  // the checks, and writing in place goes on through it.
  FileDescriptor target;
  bool targetExisted = false;
  std::string newPath;
  bool written = false;

  ~State() { discardNewFile(); }

  bool replacing() const { return !newPath.empty(); }
  Failure refused(DWORD error) const {
    return Failure(transferMessage(error), path, systemMessage(error));
  }

  bool startNewFile();
  void discardNewFile();
  void writeInPlace();
  void copyNewFileInPlace();
};

bool OutputFile::State::startNewFile() {
  std::string stem = directoryOf(path) + "." + baseNameOf(path) + ".";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string candidate =
        stem + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
    HANDLE handle = CreateFileW(wideName(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
        continue;
      return false;
    }
    newPath = candidate;
    out = adopt(handle, path);
    return true;
  }
  return false;
}

void OutputFile::State::discardNewFile() {
  if (!replacing())
    return;
  out = FileDescriptor();
  DeleteFileW(wideName(newPath).c_str());
  newPath.clear();
}

// Truncating only now, not at the open, keeps the older file whole for as
// long as the new one was meant to take its place.
void OutputFile::State::writeInPlace() {
  discardNewFile();
  HANDLE handle = handleOf(target);
  LARGE_INTEGER start = {};
  if (GetFileType(handle) == FILE_TYPE_DISK &&
      (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)))
    throw refused(GetLastError());
  out = std::move(target);
}

// The target could not be replaced: its bytes become the new file's.
void OutputFile::State::copyNewFileInPlace() {
  HANDLE from = handleOf(out);
  LARGE_INTEGER start = {};
  if (!SetFilePointerEx(from, start, nullptr, FILE_BEGIN))
    throw refused(GetLastError());
  target = openOrRefuse(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
  if (!SetEndOfFile(handleOf(target)))
    throw refused(GetLastError());
  char buffer[65536];
  DWORD got = 0;
  // A read that fails must not pass for the end: the target would be left
  // short while the run reported success.
  while (true) {
    if (!ReadFile(from, buffer, sizeof buffer, &got, nullptr))
      throw refused(GetLastError());
    if (got == 0)
      break;
    if (DWORD error = writeAll(target, std::string_view(buffer, got)))
      throw refused(error);
  }
  int fd = target.release();
  if (_close(fd) != 0)
    throw refused(GetLastError());
  discardNewFile();
}

OutputFile::OutputFile(std::string_view boardName) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.path = checkedName(boardName);
  HANDLE handle = openHandle(state.path, GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    // No file of that name: the new one is made beside it, or, where that
    // cannot be, creating it in place decides, with its own messages.
    if (error == ERROR_FILE_NOT_FOUND && state.startNewFile())
      return;
    state.out = openOrRefuse(state.path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
    return;
  }
  state.target = adopt(handle, state.path);
  state.targetExisted = true;
  // A device (NUL, CON, a printer) is written as it is.
  if (GetFileType(handle) != FILE_TYPE_DISK || !state.startNewFile())
    state.writeInPlace();
}

OutputFile::~OutputFile() = default;
OutputFile::OutputFile(OutputFile&& other) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&& other) noexcept = default;

void OutputFile::write(std::string_view bytes) {
  State& state = *state_;
  DWORD error = writeAll(state.out, bytes);
  // A disk so full that the new file takes nothing may still take the same
  // bytes in the older file's room.
  if (error != 0 && isNoRoom(error) && state.replacing() && !state.written &&
      state.target.get() >= 0) {
    state.writeInPlace();
    error = writeAll(state.out, bytes);
  }
  state.written = true;
  if (error != 0)
    throw state.refused(error);
}

void OutputFile::close() {
  State& state = *state_;
  if (!state.replacing()) {
    int fd = state.out.release();
    if (fd >= 0 && _close(fd) != 0)
      throw state.refused(GetLastError());
    return;
  }
  if (!FlushFileBuffers(handleOf(state.out)))
    throw state.refused(GetLastError());
  state.target = FileDescriptor();
  std::wstring target = wideName(state.path);
  std::wstring replacement = wideName(state.newPath);
  state.out = FileDescriptor();
  bool moved = MoveFileExW(replacement.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  DWORD error = moved ? 0 : GetLastError();
  if (!moved && state.targetExisted && isHeldOpen(error)) {
    // Held open by the board: the new bytes are copied in place.
    HANDLE handle = CreateFileW(replacement.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
      throw state.refused(GetLastError());
    state.out = adopt(handle, state.path);
    state.copyNewFileInPlace();
    return;
  }
  if (!moved)
    throw state.refused(error);
  state.newPath.clear();
}

}  // namespace zentra
