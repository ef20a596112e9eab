#include "platform/files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#if defined(__FreeBSD__)
#include <sys/extattr.h>
#else
#include <sys/xattr.h>
#endif
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/file_names.h"
#include "platform/signals_posix.h"
#include "platform/write_all_posix.h"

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

// The system's own words for `error`, for the line on standard error.
std::string reasonFor(int error) {
  return std::strerror(error);
}

std::string checkedHostPath(std::string_view boardName) {
  if (boardName.empty())
    throw Failure(message::kBadFileNameOrNumber, "the name is empty");
  std::string path = hostPath(boardName);
  // Nothing was mapped to try, so the name is shown as the settings hold it.
  if (path.empty())
    throw Failure(message::kBadFileName, std::string(boardName));
  return path;
}

}  // namespace

void closeDescriptor(int fd) {
  ::close(fd);
}

InputFile::InputFile(std::string_view boardName) : path_(checkedHostPath(boardName)) {
  fd_ = FileDescriptor(::open(path_.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd_.get() < 0) {
    int error = errno;
    throw Failure(openMessage(error, path_, message::kFileNotFound), path_, reasonFor(error));
  }
  struct stat info;
  if (fstat(fd_.get(), &info) == 0 && S_ISDIR(info.st_mode))
    throw Failure(message::kAccessError, path_, reasonFor(EISDIR));
}

size_t InputFile::read(char* buffer, size_t size) {
  while (true) {
    ssize_t got = ::read(fd_.get(), buffer, size);
    if (got >= 0)
      return static_cast<size_t>(got);
    int error = errno;
    if (error != EINTR)
      throw Failure(message::kAccessError, path_, reasonFor(error));
  }
}

namespace {

/// Creates or truncates the file in place, with the messages operators
/// know for it.
FileDescriptor openInPlace(const std::string& path) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() >= 0)
    return fd;
  int error = errno;
  if (error == ENOSPC || error == EDQUOT || error == EMFILE || error == ENFILE)
    throw Failure(message::kTooManyFiles, path, reasonFor(error));
  // A missing file would have been created, so what is missing is a
  // directory: the file's own, or the target's of a dangling link.
  if (error == ENOENT)
    throw Failure(message::kPathNotFound, path, reasonFor(error));
  throw Failure(openMessage(error, path, message::kTooManyFiles), path, reasonFor(error));
}

bool isSymbolicLink(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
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

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

bool isNoRoom(int error) {
  return error == ENOSPC || error == EDQUOT;
}

}  // namespace

/// The names between the slashes of `path`, with empty ones left out.
std::vector<std::string> nameParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos)
      slash = path.size();
    if (slash > start)
      parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string parentName(const std::string& resolved) {
  if (resolved == "." || resolved == ".." || resolved.ends_with("/.."))
    return resolved + "/..";
  size_t slash = resolved.rfind('/');
  return slash == std::string::npos ? "." : resolved.substr(0, slash);
}

// Whoever may write a directory on the way could otherwise point a name at
// any file of root's: a link is followed only when its owner also owns what
// it leads to, and a link that leads nowhere only when it is root's own.
bool linkMayBeFollowed(const std::string& link, const struct stat& linkInfo) {
  struct stat target;
  if (stat(link.c_str(), &target) != 0)
    return linkInfo.st_uid == 0;
  return target.st_uid == linkInfo.st_uid;
}

/// Walks `path` as the system will, link by link, and refuses the first
/// link that root should not follow.
void refuseForeignLinks(const std::string& path) {
  if (geteuid() != 0)
    return;
  std::string resolved = path.starts_with('/') ? "" : ".";
  std::vector<std::string> pending = nameParts(path);
  std::reverse(pending.begin(), pending.end());
  // The system gives up after as many; so does the walk, and the open then
  // reports the loop.
  int linksLeft = 40;
  while (!pending.empty()) {
    std::string part = std::move(pending.back());
    pending.pop_back();
    if (part == ".")
      continue;
    if (part == "..") {
      resolved = resolved.empty() ? "" : parentName(resolved);
      continue;
    }
    std::string candidate = resolved + "/" + part;
    struct stat info;
    if (lstat(candidate.c_str(), &info) != 0)
      return;
    if (!S_ISLNK(info.st_mode)) {
      resolved = candidate;
      continue;
    }
    if (--linksLeft < 0)
      return;
    if (!linkMayBeFollowed(candidate, info))
      throw Failure(message::kPermissionDenied, path, reasonFor(EACCES));
    std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
    ssize_t length = readlink(candidate.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<size_t>(length) >= text.size())
      return;
    text.resize(static_cast<size_t>(length));
    if (text.starts_with('/'))
      resolved = "";
    std::vector<std::string> more = nameParts(text);
    pending.insert(pending.end(), more.rbegin(), more.rend());
  }
}

struct OutputFile::State {
  // The board's name after the mapping, which every failure shows.
  std::string path;
  FileDescriptor out;
  // The existing file, opened as writing in place opens it: that open makes
  // the checks, and writing in place goes on through it.
  FileDescriptor target;
  // The name the new file goes to, the target itself when the board's name
  // is a link; and the new file's own name, empty when writing in place.
  std::string targetPath;
  std::string newPath;
  bool written = false;

  ~State() { discardNewFile(); }

  bool replacing() const { return !newPath.empty(); }

  bool startNewFile(const struct stat* existing);
  void writeInPlace();
  void discardNewFile();
};

bool OutputFile::State::startNewFile(const struct stat* existing) {
  std::string directory = parentOf(targetPath);
  if (isStickyDirectory(directory))
    return false;
  std::string stem =
      directory + (directory.back() == '/' ? "." : "/.") + baseName(targetPath) + ".";
  undoOnSignals();
  // The older file's mode is set once the group is right; until then the
  // new file is the run's alone.
  mode_t mode = existing ? 0600 : 0666;
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = stem + uniqueSuffix(attempt);
    SignalsHeld held;
    FileDescriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.get() < 0) {
      if (errno == EEXIST)
        continue;
      return false;
    }
    if (!removeOnSignal(candidate.c_str())) {
      unlink(candidate.c_str());
      return false;
    }
    newPath = candidate;
    out = std::move(fd);
    break;
  }
  if (!replacing())
    return false;
  if (existing) {
    uid_t owner = geteuid() == 0 ? existing->st_uid : static_cast<uid_t>(-1);
    if (fchown(out.get(), owner, existing->st_gid) != 0 ||
        fchmod(out.get(), existing->st_mode & 07777) != 0) {
      discardNewFile();
      return false;
    }
  }
  return true;
}

void OutputFile::State::discardNewFile() {
  if (!replacing())
    return;
  out = FileDescriptor();
  SignalsHeld held;
  unlink(newPath.c_str());
  removeOnSignal(nullptr);
  newPath.clear();
}

// Truncating only now, not at the open, keeps the older file whole for as
// long as the new one was meant to take its place.
void OutputFile::State::writeInPlace() {
  discardNewFile();
  struct stat info;
  if (fstat(target.get(), &info) == 0 && S_ISREG(info.st_mode) && ftruncate(target.get(), 0) != 0) {
    int error = errno;
    throw Failure(writeMessage(error), path, reasonFor(error));
  }
  out = std::move(target);
}

OutputFile::OutputFile(std::string_view boardName) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.path = checkedHostPath(boardName);
  const std::string& path = state.path;
  refuseForeignLinks(path);
  state.target = FileDescriptor(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (state.target.get() < 0) {
    // No file of that name, or one that opening in place refuses: that open
    // decides, with its own messages. A link that leads nowhere creates its
    // target through it.
    bool absent = errno == ENOENT && isDirectory(parentOf(path)) && !isSymbolicLink(path);
    state.targetPath = path;
    if (!absent || !state.startNewFile(nullptr))
      state.out = openInPlace(path);
    return;
  }
  struct stat info;
  bool plain = fstat(state.target.get(), &info) == 0 && isPlain(state.target.get(), info);
  if (plain && isSymbolicLink(path)) {
    std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
    plain = real != nullptr;
    if (real)
      state.targetPath = real.get();
  } else {
    state.targetPath = path;
  }
  if (!plain || !state.startNewFile(&info))
    state.writeInPlace();
}

OutputFile::~OutputFile() = default;
OutputFile::OutputFile(OutputFile&& other) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&& other) noexcept = default;

void OutputFile::write(std::string_view bytes) {
  State& state = *state_;
  int error = writeAll(state.out.get(), bytes);
  // A disk so full that the new file takes nothing may still take the same
  // bytes in the older file's room.
  if (error != 0 && isNoRoom(error) && state.replacing() && !state.written &&
      state.target.get() >= 0) {
    state.writeInPlace();
    error = writeAll(state.out.get(), bytes);
  }
  state.written = true;
  if (error != 0)
    throw Failure(writeMessage(error), state.path, reasonFor(error));
}

void OutputFile::close() {
  State& state = *state_;
  auto refused = [&state](int error) {
    return Failure(writeMessage(error), state.path, reasonFor(error));
  };
  if (state.replacing() && fsync(state.out.get()) != 0)
    throw refused(errno);
  int fd = state.out.release();
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
    throw refused(errno);
  if (!state.replacing())
    return;
  state.target = FileDescriptor();
  SignalsHeld held;
  if (rename(state.newPath.c_str(), state.targetPath.c_str()) != 0)
    throw refused(errno);
  removeOnSignal(nullptr);
  state.newPath.clear();
}

}  // namespace zentra
