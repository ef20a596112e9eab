#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#if defined(__FreeBSD__)
#include <sys/extattr.h>
#else
#include <sys/xattr.h>
#endif
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_names.h"
#include "platform/signals_posix.h"
#include "platform/write_all_posix.h"

namespace zentra {
namespace {

bool isDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isSymbolicLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string parentOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  if (slash == 0)
    return "/";
  return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileRefusal refusalOf(int error, const std::string& path) {
  switch (error) {
    case 0:
      return FileRefusal::none;
    // A missing file and a missing directory get different messages
    // because the operator mends them differently.
    case ENOENT:
      return isDirectory(parentOf(path)) ? FileRefusal::notFound : FileRefusal::pathNotFound;
    case ENOTDIR:
    case ELOOP:
      return FileRefusal::pathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return FileRefusal::denied;
    case ENAMETOOLONG:
      return FileRefusal::badName;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return FileRefusal::heldByAnother;
    case ENOSPC:
    case EDQUOT:
    // A file-size limit (RLIMIT_FSIZE) is a disk that is full for this run.
    case EFBIG:
      return FileRefusal::noRoom;
    case EMFILE:
    case ENFILE:
      return FileRefusal::noHandle;
    default:
      return FileRefusal::other;
  }
}

/// `error` as a status, with the system's own words for it.
FileStatus statusOf(int error, const std::string& path = {}) {
  if (error == 0)
    return {};
  return FileStatus(refusalOf(error, path), std::strerror(error));
}

FileStatus lastStatus(const std::string& path = {}) {
  return statusOf(errno, path);
}

/// An ACL is one of them. A file system without any has none.
bool hasExtendedAttributes(int fd) {
#if defined(__APPLE__)
  ssize_t size = flistxattr(fd, nullptr, 0, 0);
#elif defined(__FreeBSD__)
  ssize_t size = extattr_list_fd(fd, EXTATTR_NAMESPACE_USER, nullptr, 0);
#else
  ssize_t size = flistxattr(fd, nullptr, 0);
#endif
  return size > 0 || (size < 0 && errno != ENOTSUP);
}

/// A file that a new one can stand in for without anyone noticing but by
/// its content: a second name, another owner or an ACL would be lost.
bool isPlain(int fd, const struct stat& info) {
  uid_t user = geteuid();
  return S_ISREG(info.st_mode) && info.st_nlink == 1 && (info.st_uid == user || user == 0) &&
         !hasExtendedAttributes(fd);
}

/// In a sticky directory a name belongs to whoever made it; a new name
/// would change whose the graph is.
bool isStickyDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && (info.st_mode & S_ISVTX) != 0;
}

/// Six letters or digits that differ between runs and between attempts;
/// creating with O_EXCL settles any clash.
std::string uniqueSuffix(unsigned attempt) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  uint64_t mixed = static_cast<uint64_t>(getpid()) << 40 ^ static_cast<uint64_t>(now.tv_nsec) ^
                   static_cast<uint64_t>(now.tv_sec) << 20 ^ attempt * 0x9E3779B97F4A7C15ULL;
  mixed ^= mixed >> 31;
  mixed *= 0xBF58476D1CE4E5B9ULL;
  mixed ^= mixed >> 29;
  constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 6; ++i) {
    suffix += kDigits[mixed % kDigits.size()];
    mixed /= kDigits.size();
  }
  return suffix;
}

/// A file-size limit (RLIMIT_FSIZE) then fails the write that passes it,
/// as a full disk does, instead of killing the run with its new file left
/// behind.
void failWritesPastSizeLimit() {
  signal(SIGXFSZ, SIG_IGN);
}

/// Where a process finds its own open files by number.
constexpr const char* kOwnDescriptors = "/proc/self/fd";

/// A new file's name, but for its last letters: hidden, beside `replaced`.
std::string newFileStem(const std::string& replaced) {
  std::string directory = parentOf(replaced);
  return directory + (directory.back() == '/' ? "." : "/.") + baseName(replaced) + ".";
}

bool olderFile(const WriteTarget& target, struct stat& existing) {
  return target.file.isOpen() && fstat(target.file.get(), &existing) == 0;
}

/// The older file's mode is set once the group is right; until then the
/// new file is the run's alone.
mode_t newFileMode(bool older) {
  return older ? 0600 : 0666;
}

bool takeOlderOwnersAndMode(const FileDescriptor& file, const struct stat& existing) {
  uid_t owner = geteuid() == 0 ? existing.st_uid : static_cast<uid_t>(-1);
  return fchown(file.get(), owner, existing.st_gid) == 0 &&
         fchmod(file.get(), existing.st_mode & 07777) == 0;
}

}  // namespace

void closeDescriptor(int fd) {
  ::close(fd);
}

FileStatus systemName(std::string_view boardName, NameSpelling spelling, std::string& name) {
  name = hostPath(boardName, spelling);
  // Nothing was mapped to try: the name is shown as the settings hold it.
  if (name.empty())
    return FileStatus(FileRefusal::badName);
  return {};
}

bool nameOrItsDirectoryExists(const std::string& name) {
  struct stat info;
  if (lstat(name.c_str(), &info) == 0)
    return true;
  // A name without a directory of its own is made in one that exists.
  size_t slash = name.rfind('/');
  return slash == std::string::npos || slash == 0 ||
         lstat(name.substr(0, slash).c_str(), &info) == 0;
}

bool namesSameFile(const std::string& a, const std::string& b) {
  struct stat infoA, infoB;
  bool hasA = stat(a.c_str(), &infoA) == 0;
  bool hasB = stat(b.c_str(), &infoB) == 0;
  if (hasA && hasB)
    return infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
  if (hasA || hasB)
    return false;
  auto place = [](const std::string& name) {
    char resolved[PATH_MAX];
    if (!realpath(parentOf(name).c_str(), resolved))
      return std::string();
    return std::string(resolved) + "/" + baseName(name);
  };
  std::string placeA = place(a);
  return !placeA.empty() && placeA == place(b);
}

namespace {

/// Opens `name` for reading with `flags` besides; a directory is refused.
FileStatus openToRead(const std::string& name, int flags, FileDescriptor& file) {
  file = FileDescriptor(::open(name.c_str(), O_RDONLY | O_CLOEXEC | flags));
  if (!file.isOpen())
    return lastStatus(name);
  struct stat info;
  if (fstat(file.get(), &info) == 0 && S_ISDIR(info.st_mode))
    return statusOf(EISDIR);
  return {};
}

}  // namespace

FileStatus openForReading(const std::string& name, FileDescriptor& file) {
  return openToRead(name, 0, file);
}

FileStatus openForReadingNoWait(const std::string& name, FileDescriptor& file) {
  return openToRead(name, O_NONBLOCK | O_NOCTTY, file);
}

FileKind kindOfMode(mode_t mode) {
  if (S_ISREG(mode))
    return FileKind::regular;
  if (S_ISDIR(mode))
    return FileKind::directory;
  if (S_ISFIFO(mode))
    return FileKind::pipe;
  if (S_ISCHR(mode) || S_ISBLK(mode))
    return FileKind::device;
  if (S_ISSOCK(mode))
    return FileKind::socket;
  return FileKind::other;
}

FileStatus kindOf(const FileDescriptor& file, FileKind& kind) {
  struct stat info;
  if (fstat(file.get(), &info) != 0)
    return lastStatus();
  kind = kindOfMode(info.st_mode);
  return {};
}

FileStatus kindOfName(const std::string& name, FileKind& kind) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0)
    return lastStatus(name);
  kind = kindOfMode(info.st_mode);
  return {};
}

// Clearing O_NONBLOCK would not do: a blocking read of a pipe that no
// writer has opened yet ends at once. An open without it waits.
FileStatus reopenToWait(FileDescriptor& file) {
  std::string self = "/proc/self/fd/" + std::to_string(file.get());
  FileDescriptor waiting;
  do
    waiting = FileDescriptor(::open(self.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC));
  while (!waiting.isOpen() && errno == EINTR);
  if (!waiting.isOpen())
    return lastStatus();
  file = std::move(waiting);
  return {};
}

FileStatus seekTo(const FileDescriptor& file, uint64_t offset) {
  if (lseek(file.get(), static_cast<off_t>(offset), SEEK_SET) < 0)
    return lastStatus();
  return {};
}

FileStatus readSome(const FileDescriptor& file, char* buffer, size_t size, size_t& got) {
  while (true) {
    ssize_t read = ::read(file.get(), buffer, size);
    if (read >= 0) {
      got = static_cast<size_t>(read);
      return {};
    }
    if (errno != EINTR)
      return lastStatus();
  }
}

WriteTarget examineWriteTarget(const std::string& name) {
  failWritesPastSizeLimit();
  WriteTarget target;
  target.replacedName = name;
  target.file = FileDescriptor(::open(name.c_str(), O_WRONLY | O_CLOEXEC));
  if (!target.file.isOpen()) {
    int error = errno;
    target.opened = statusOf(error, name);
    // A link that leads nowhere creates its target through it.
    target.absent = error == ENOENT && isDirectory(parentOf(name)) && !isSymbolicLink(name);
    return target;
  }
  struct stat info;
  target.replaceable = fstat(target.file.get(), &info) == 0 && isPlain(target.file.get(), info);
  if (target.replaceable && isSymbolicLink(name)) {
    std::unique_ptr<char, decltype(&free)> real(realpath(name.c_str(), nullptr), &free);
    target.replaceable = real != nullptr;
    if (real)
      target.replacedName = real.get();
  }
  return target;
}

FileStatus createOrTruncate(const std::string& name, FileDescriptor& file) {
  file = FileDescriptor(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  return file.isOpen() ? FileStatus{} : lastStatus(name);
}

bool createBeside(const WriteTarget& target, FileDescriptor& file, std::string& newName) {
  const std::string& replaced = target.replacedName;
  if (isStickyDirectory(parentOf(replaced)))
    return false;
  undoOnSignals();
  struct stat existing;
  bool older = olderFile(target, existing);
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = newFileStem(replaced) + uniqueSuffix(attempt);
    SignalsHeld held;
    FileDescriptor fd(
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode(older)));
    if (!fd.isOpen()) {
      if (errno == EEXIST)
        continue;
      return false;
    }
    if (!removeOnSignal(candidate.c_str())) {
      unlink(candidate.c_str());
      return false;
    }
    newName = candidate;
    file = std::move(fd);
    break;
  }
  if (newName.empty())
    return false;
  if (older && !takeOlderOwnersAndMode(file, existing)) {
    file = FileDescriptor();
    removeNewFile(newName);
    newName.clear();
    return false;
  }
  return true;
}

bool createUnnamedBeside(const WriteTarget& target, FileDescriptor& file) {
#if defined(O_TMPFILE)
  const std::string& replaced = target.replacedName;
  std::string directory = parentOf(replaced);
  // Without /proc the file could never be named.
  if (isStickyDirectory(directory) || access(kOwnDescriptors, X_OK) != 0)
    return false;
  undoOnSignals();
  struct stat existing;
  bool older = olderFile(target, existing);
  // NFS, FAT and FUSE refuse (EOPNOTSUPP, EISDIR, EINVAL), as an older
  // kernel does.
  FileDescriptor fd(
      ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, newFileMode(older)));
  if (!fd.isOpen())
    return false;
  if (older && !takeOlderOwnersAndMode(fd, existing))
    return false;
  file = std::move(fd);
  return true;
#else
  (void)target;
  (void)file;
  return false;
#endif
}

FileStatus duplicateDescriptor(const FileDescriptor& file, FileDescriptor& copy) {
  copy = FileDescriptor(fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
  return copy.isOpen() ? FileStatus() : lastStatus();
}

FileStatus nameNewFile(const FileDescriptor& file, const std::string& replacedName,
                       std::string& newName) {
  std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(file.get());
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = newFileStem(replacedName) + uniqueSuffix(attempt);
    SignalsHeld held;
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST)
        continue;
      return lastStatus(candidate);
    }
    if (!removeOnSignal(candidate.c_str())) {
      unlink(candidate.c_str());
      return statusOf(ENAMETOOLONG);
    }
    newName = candidate;
    return {};
  }
  return statusOf(EEXIST);
}

FileStatus createScratchFile(FileDescriptor& file) {
  failWritesPastSizeLimit();
#if defined(O_TMPFILE)
  const char* directory = getenv("TMPDIR");
  if (directory == nullptr || *directory == '\0')
    directory = "/tmp";
  file = FileDescriptor(::open(directory, O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
  return file.isOpen() ? FileStatus{} : lastStatus();
#else
  (void)file;
  return statusOf(EOPNOTSUPP);
#endif
}

FileStatus truncateToNothing(const FileDescriptor& file) {
  struct stat info;
  if (fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && ftruncate(file.get(), 0) != 0)
    return lastStatus();
  return {};
}

FileStatus fileLength(const FileDescriptor& file, bool& regular, uint64_t& length) {
  struct stat info;
  if (fstat(file.get(), &info) != 0)
    return lastStatus();
  regular = S_ISREG(info.st_mode);
  length = regular ? static_cast<uint64_t>(info.st_size) : 0;
  return {};
}

FileStatus reserveRoom(const FileDescriptor& file, uint64_t length) {
  int error = posix_fallocate(file.get(), 0, static_cast<off_t>(length));
  FileStatus status = statusOf(error);
  status.notOffered = error == EOPNOTSUPP || error == EINVAL;
  return status;
}

FileStatus truncateTo(const FileDescriptor& file, uint64_t length) {
  return ftruncate(file.get(), static_cast<off_t>(length)) == 0 ? FileStatus{} : lastStatus();
}

FileStatus writeEvery(const FileDescriptor& file, std::string_view bytes) {
  return statusOf(writeAll(file.get(), bytes));
}

FileStatus syncToDisk(const FileDescriptor& file) {
  return fsync(file.get()) == 0 ? FileStatus{} : lastStatus();
}

FileStatus closeReporting(FileDescriptor& file) {
  int fd = file.release();
  // After EINTR the descriptor is closed all the same.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
    return lastStatus();
  return {};
}

FileStatus moveOver(const std::string& newName, const std::string& target) {
  SignalsHeld held;
  if (rename(newName.c_str(), target.c_str()) != 0)
    return lastStatus();
  removeOnSignal(nullptr);
  return {};
}

void removeNewFile(const std::string& newName) {
  SignalsHeld held;
  unlink(newName.c_str());
  removeOnSignal(nullptr);
}

}  // namespace zentra
