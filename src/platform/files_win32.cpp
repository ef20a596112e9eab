/*
 * Carries out file work through Windows' wide calls and reports how each one went as a FileStatus
 * built from the system's error number. Names come in as UTF-8 and pass through wideOf on their
 * way to the system; opened handles pass through adopt into a FileDescriptor, from which handleOf
 * gets them back for reading, writing and measuring. To replace a file, createBeside makes a new
 * one in the same directory, writeEvery fills it, and moveOver puts it under the target's name.
 * The new file is opened without sharing, so closeReporting has to come before moveOver or
 * removeNewFile.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <io.h>

#include <fcntl.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/cp437.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/files_utf8_win32.h"
#include "platform/system_message_win32.h"

namespace zentra {
namespace {

// Wine reports a name part longer than the file system allows as a missing
// path, Windows as a bad name; it is the name that is at fault.
constexpr size_t kLongestNamePart = 255;

// An error not listed here comes out as denied, so a caller that needs to tell a new case apart
// has to have it added above the default.
FileRefusal refusalOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS:
      return FileRefusal::none;
    case ERROR_FILE_NOT_FOUND:
      return FileRefusal::notFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
      return FileRefusal::pathNotFound;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileRefusal::heldByAnother;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileRefusal::noRoom;
    case ERROR_TOO_MANY_OPEN_FILES:
      return FileRefusal::noHandle;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      return FileRefusal::badName;
    default:
      return FileRefusal::denied;
  }
}

FileStatus statusOf(DWORD error) {
  // Success carries no message. kindOf relies on this: with the last error cleared to
  // ERROR_SUCCESS, lastStatus gives a status without a refusal.
  if (error == ERROR_SUCCESS)
    return {};
  return FileStatus(refusalOf(error), systemMessage(error));
}

FileStatus lastStatus() {
  return statusOf(GetLastError());
}

// Measures each stretch between separators, of either slash. The loop runs while start <= size so
// that the last part is measured too: for "a\b", of size 3, the parts end at 1 and 3, then start
// becomes 4 and the loop stops. A part of 255 passes, one of 256 does not.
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

// The descriptor goes on owning the handle returned here, so it must not be passed to CloseHandle.
HANDLE handleOf(const FileDescriptor& fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd.get()));
}

/// Owns `handle` as a C runtime descriptor, so that FileDescriptor closes it.
FileStatus adopt(HANDLE handle, FileDescriptor& file) {
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    // A failed _open_osfhandle leaves the handle with the caller, so it is closed here. Callers of
    // adopt therefore never close it themselves, whichever way it ends.
    CloseHandle(handle);
    return statusOf(ERROR_TOO_MANY_OPEN_FILES);
  }
  file = FileDescriptor(fd);
  return {};
}

FileStatus openHandle(const std::string& name, DWORD access, DWORD share, DWORD creation,
                      FileDescriptor& file) {
  HANDLE handle = CreateFileW(wideOf(name).c_str(), access, share, nullptr, creation,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return lastStatus();
  return adopt(handle, file);
}

// What replacing a file that another program has open gives.
bool isHeldOpen(DWORD error) {
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    // refusalOf calls this one denied; here it also counts as held open, so moveOver can return a
    // denied refusal with targetInUse set.
    case ERROR_ACCESS_DENIED:
      return true;
    default:
      return false;
  }
}

// Keeps the separator, so that directoryOf plus baseNameOf gives the whole name again:
// "C:graph.asc" splits into "C:" and "graph.asc". The colon counts as a cut because a drive may
// stand before a name without any slash.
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

// The board's names are this system's own, in code page 437 as a DOS
// board wrote them; only a part too long for any file system is refused
// before the system sees it.
FileStatus systemName(std::string_view boardName, NameSpelling spelling, std::string& name) {
  if (hasOverlongPart(boardName))
    return statusOf(ERROR_INVALID_NAME);
  name = hostPath(boardName, spelling);
  // Later calls hand the name to wideOf, which takes UTF-8, so every spelling but the one already
  // in UTF-8 is converted from code page 437 here.
  if (spelling != NameSpelling::boardInUtf8)
    name = utf8FromCp437Text(name);
  return {};
}

bool nameOrItsDirectoryExists(const std::string& name) {
  if (GetFileAttributesW(wideOf(name).c_str()) != INVALID_FILE_ATTRIBUTES)
    return true;
  // A name without a directory of its own is made in one that exists.
  size_t separator = name.find_last_of("\\/");
  return separator == std::string::npos || separator == 0 ||
         GetFileAttributesW(wideOf(name.substr(0, separator)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Two existing files are compared by identity, so two different spellings or links to one file
// count as the same. If just one exists they cannot be the same. If neither does, only the places
// they would take can be compared, without regard to case: "out\new.asc" and "OUT\NEW.ASC" match.
bool namesSameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  std::filesystem::path pathA(wideOf(a)), pathB(wideOf(b));
  bool hasA = std::filesystem::exists(pathA, error);
  bool hasB = std::filesystem::exists(pathB, error);
  if (hasA && hasB)
    return std::filesystem::equivalent(pathA, pathB, error);
  if (hasA || hasB)
    return false;
  std::filesystem::path placeA = std::filesystem::weakly_canonical(pathA, error);
  std::filesystem::path placeB = std::filesystem::weakly_canonical(pathB, error);
  return !error && _wcsicmp(placeA.c_str(), placeB.c_str()) == 0;
}

// The board may still be appending to its list while it is read.
FileStatus openForReading(const std::string& name, FileDescriptor& file) {
  return openHandle(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, file);
}

// Opening a file here never waits for a writer, nor takes a console.
FileStatus openForReadingNoWait(const std::string& name, FileDescriptor& file) {
  return openForReading(name, file);
}

FileStatus kindOf(const FileDescriptor& file, FileKind& kind) {
  // GetFileType gives the same answer for a failure and for a type it does not know; only the last
  // error tells them apart. Without clearing it first, an error left by some earlier call would be
  // reported.
  SetLastError(ERROR_SUCCESS);
  switch (GetFileType(handleOf(file))) {
    case FILE_TYPE_DISK:
      kind = FileKind::regular;
      return {};
    case FILE_TYPE_PIPE:
      kind = FileKind::pipe;
      return {};
    case FILE_TYPE_CHAR:
      kind = FileKind::device;
      return {};
    default:
      kind = FileKind::other;
      return lastStatus();
  }
}

// What would not open cannot be asked what it is.
FileStatus kindOfName(const std::string&, FileKind& kind) {
  kind = FileKind::other;
  return statusOf(ERROR_FILE_NOT_FOUND);
}

// A named pipe opened here is already joined to its server.
FileStatus reopenToWait(FileDescriptor&) {
  return {};
}

FileStatus seekTo(const FileDescriptor& file, uint64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(handleOf(file), to, nullptr, FILE_BEGIN))
    return lastStatus();
  return {};
}

FileStatus readSome(const FileDescriptor& file, char* buffer, size_t size, size_t& got) {
  DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  DWORD read = 0;
  got = 0;
  if (!ReadFile(handleOf(file), buffer, wanted, &read, nullptr)) {
    DWORD error = GetLastError();
    // The writer closing its end of a pipe is the end of the input, not a failure: the status is
    // good and got stays 0.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
      return {};
    return statusOf(error);
  }
  got = read;
  return {};
}

WriteTarget examineWriteTarget(const std::string& name) {
  WriteTarget target;
  target.replacedName = name;
  // Opened for writing but with OPEN_EXISTING, so looking at the target neither creates it nor
  // empties it.
  target.opened =
      openHandle(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                 OPEN_EXISTING, target.file);
  // A missing directory gives pathNotFound and so does not count as absent.
  target.absent = target.opened.refusal == FileRefusal::notFound;
  // A device (NUL, CON, a printer) is written as it is.
  target.replaceable = target.file.isOpen() && GetFileType(handleOf(target.file)) == FILE_TYPE_DISK;
  return target;
}

FileStatus createOrTruncate(const std::string& name, FileDescriptor& file) {
  return openHandle(name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, file);
}

// For "lists\graph.asc" in process 1234 the first candidate is "lists\.graph.asc.1234-0", then
// "-1", up to "-99". CREATE_NEW refuses a name that is taken, so no existing file is ever
// overwritten. newName is set only on success.
bool createBeside(const WriteTarget& target, FileDescriptor& file, std::string& newName) {
  const std::string& replaced = target.replacedName;
  std::string stem = directoryOf(replaced) + "." + baseNameOf(replaced) + ".";
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string candidate =
        stem + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
    HANDLE handle = CreateFileW(wideOf(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      // Only a taken name is worth another number; any other error would meet the next candidate
      // as well.
      if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
        continue;
      return false;
    }
    if (!adopt(handle, file).ok()) {
      // adopt has closed the handle by now, which the deletion needs, since the file was opened
      // without sharing.
      DeleteFileW(wideOf(candidate).c_str());
      return false;
    }
    newName = candidate;
    return true;
  }
  return false;
}

// Windows has no file without a name: the named new file stands in.
bool createUnnamedBeside(const WriteTarget&, FileDescriptor&) {
  return false;
}

// Both descriptors share one file position: reading, writing or seeking through one moves the
// other.
FileStatus duplicateDescriptor(const FileDescriptor& file, FileDescriptor& copy) {
  copy = FileDescriptor(_dup(file.get()));
  return copy.isOpen() ? FileStatus() : statusOf(ERROR_TOO_MANY_OPEN_FILES);
}

FileStatus nameNewFile(const FileDescriptor&, const std::string&, std::string&) {
  return statusOf(ERROR_NOT_SUPPORTED);
}

// Deleted on close, however the program ends: a name no one else can open
// meanwhile is as good as none.
FileStatus createScratchFile(FileDescriptor& file) {
  wchar_t directory[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  // Given 0 as its number, GetTempFileNameW creates the empty file itself to reserve the name; the
  // CreateFileW below opens it anew with CREATE_ALWAYS.
  if (GetTempPathW(MAX_PATH + 1, directory) == 0 ||
      GetTempFileNameW(directory, L"zen", 0, name) == 0)
    return lastStatus();
  HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Taken before DeleteFileW, which can change the last error. The deletion is done by hand
    // because no handle with delete-on-close came to exist.
    FileStatus status = lastStatus();
    DeleteFileW(name);
    return status;
  }
  return adopt(handle, file);
}

// Anything but a disk file gives regular false, length 0 and a good status.
FileStatus fileLength(const FileDescriptor& file, bool& regular, uint64_t& length) {
  HANDLE handle = handleOf(file);
  regular = GetFileType(handle) == FILE_TYPE_DISK;
  length = 0;
  LARGE_INTEGER size = {};
  if (regular && !GetFileSizeEx(handle, &size))
    return lastStatus();
  length = static_cast<uint64_t>(size.QuadPart);
  return {};
}

FileStatus reserveRoom(const FileDescriptor&, uint64_t) {
  FileStatus status = statusOf(ERROR_NOT_SUPPORTED);
  status.notOffered = true;
  return status;
}

// SetEndOfFile cuts at the current position, so the position is saved, moved to length and put
// back. With the position at 10 and length 4, the file ends at 4 and the position is 10 again,
// beyond the end.
FileStatus truncateTo(const FileDescriptor& file, uint64_t length) {
  HANDLE handle = handleOf(file);
  LARGE_INTEGER at = {};
  LARGE_INTEGER was = {};
  if (!SetFilePointerEx(handle, at, &was, FILE_CURRENT))
    return lastStatus();
  at.QuadPart = static_cast<LONGLONG>(length);
  if (!SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) || !SetEndOfFile(handle))
    return lastStatus();
  return SetFilePointerEx(handle, was, nullptr, FILE_BEGIN) ? FileStatus{} : lastStatus();
}

FileStatus truncateToNothing(const FileDescriptor& file) {
  HANDLE handle = handleOf(file);
  LARGE_INTEGER start = {};
  if (GetFileType(handle) == FILE_TYPE_DISK &&
      (!SetFilePointerEx(handle, start, nullptr, FILE_BEGIN) || !SetEndOfFile(handle)))
    return lastStatus();
  return {};
}

FileStatus writeEvery(const FileDescriptor& file, std::string_view bytes) {
  while (!bytes.empty()) {
    // One WriteFile call takes a DWORD count, so 5368709120 bytes go as 4294967295 and then
    // 1073741825, if each call writes all it is given.
    DWORD wanted = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
    DWORD put = 0;
    if (!WriteFile(handleOf(file), bytes.data(), wanted, &put, nullptr))
      return lastStatus();
    // A call that succeeds without writing anything would keep this loop going forever, so it is
    // reported as a full disk.
    if (put == 0)
      return statusOf(ERROR_DISK_FULL);
    bytes.remove_prefix(put);
  }
  return {};
}

FileStatus syncToDisk(const FileDescriptor& file) {
  return FlushFileBuffers(handleOf(file)) ? FileStatus{} : lastStatus();
}

FileStatus closeReporting(FileDescriptor& file) {
  // Released before closing, so the FileDescriptor cannot close the same number a second time,
  // even when _close fails.
  int fd = file.release();
  if (fd >= 0 && _close(fd) != 0)
    return lastStatus();
  return {};
}

FileStatus moveOver(const std::string& newName, const std::string& target) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, which is one reason the new file
  // is made in the target's own directory.
  if (MoveFileExW(wideOf(newName).c_str(), wideOf(target).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return {};
  DWORD error = GetLastError();
  FileStatus status = statusOf(error);
  status.targetInUse = isHeldOpen(error);
  return status;
}

void removeNewFile(const std::string& newName) {
  DeleteFileW(wideOf(newName).c_str());
}

}  // namespace zentra
