/*
 * Reads who owns files and what they are from the system's stat calls, gives up root for another
 * user, and lists what a path passes through. The walk takes a path one name at a time from the
 * root, opening each directory relative to the one before, so that what it recorded and what it
 * goes on from are the same object. Symbolic links are expanded by hand, and each step is kept as
 * an entry pointing to its parent by index. Changing identity is separate and affects the whole
 * process.
 */
#include "platform/file_owners.h"

#include "platform/file_names.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zentra {
namespace {

FileStatus deniedBecause(int error) {
  return FileStatus(FileRefusal::denied, std::strerror(error));
}

/// The names between the slashes of `path`, with empty ones left out.
std::vector<std::string> nameParts(const std::string& path) {
  // "/a//b" gives "a" and "b": the empty stretches before the first slash and between the two are
  // skipped. "." and ".." are kept for the walk to resolve.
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

// `parent` is an index into the walk's entries; the root is given 0, its own place.
PathEntry entryOf(const std::string& name, size_t parent, const struct stat& info) {
  PathEntry entry;
  entry.name = name;
  entry.parent = parent;
  entry.isDirectory = S_ISDIR(info.st_mode);
  entry.isLink = S_ISLNK(info.st_mode);
  entry.ownedByRunningUser = info.st_uid == geteuid();
  // Either bit is enough, so mode 0664 counts as writable by others through its group bit alone.
  entry.writableByOthers = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  entry.sticky = (info.st_mode & S_ISVTX) != 0;
  return entry;
}

std::string joined(const std::string& directory, const std::string& part) {
  return directory == "/" ? "/" + part : directory + "/" + part;
}

/// A directory held open while the walk is inside it, with its place in
/// the walk's entries.
struct OpenDirectory {
  FileDescriptor fd;
  size_t entry;
};

// Run by root, setgid and setuid set the saved ids too where the system
// has no call that names them.
#if defined(__APPLE__)
int setAllGroupIds(gid_t group) {
  return setgid(group);
}
int setAllUserIds(uid_t user) {
  return setuid(user);
}
#else
int setAllGroupIds(gid_t group) {
  return setresgid(group, group, group);
}
int setAllUserIds(uid_t user) {
  return setresuid(user, user, user);
}
#endif

#ifdef O_PATH
// O_PATH needs no read permission on the directory itself, so one that may only be passed through
// can still be walked.
constexpr int kLookOnly = O_PATH;
#else
constexpr int kLookOnly = O_RDONLY;
#endif

}  // namespace

bool runningAsAdministrator() {
  return geteuid() == 0;
}

// Uses lstat, so a symbolic link reports its own owner, not its target's. `owner` is left
// untouched on failure.
FileStatus ownerOfEntry(const std::string& name, EntryOwner& owner) {
  struct stat info;
  if (lstat(name.c_str(), &info) != 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR)
      return FileStatus(FileRefusal::pathNotFound, std::strerror(error));
    return deniedBecause(error);
  }
  owner.user = info.st_uid;
  owner.group = info.st_gid;
  owner.isRunningUser = info.st_uid == geteuid();
  return {};
}

FileStatus becomeUser(const EntryOwner& owner) {
  uid_t user = owner.user;
  gid_t group = owner.group;
  errno = 0;
  struct passwd* known = getpwuid(user);
  int groupsSet = 0;
  if (known != nullptr) {
    // A user with an account gets the account's own group, not the file's; the file's group serves
    // only where no account is found.
    group = known->pw_gid;
    groupsSet = initgroups(known->pw_name, group);
  } else {
    groupsSet = setgroups(0, nullptr);
  }
  // The order matters: once the user id is given up, the process may no longer change its groups.
  // A failure at any step skips the later ones, leaving the identity partly changed.
  if (groupsSet != 0 || setAllGroupIds(group) != 0 || setAllUserIds(user) != 0)
    return deniedBecause(errno);
  // A system that kept a way back would leave the kernel deciding nothing.
  if (user != 0 && (setuid(0) == 0 || seteuid(0) == 0))
    return deniedBecause(EPERM);
  return {};
}

// An empty result means the working directory or the root could not be had. Later failures end the
// walk with the entries gathered so far.
std::vector<PathEntry> walkPath(const std::string& name) {
  std::vector<PathEntry> entries;
  std::string path = name;
  if (!name.starts_with('/')) {
    std::string here = workingDirectory();
    if (here.empty())
      return entries;
    path = joined(here, name);
  }
  struct stat info;
  std::vector<OpenDirectory> open;
  FileDescriptor root(::open("/", kLookOnly | O_DIRECTORY | O_CLOEXEC));
  if (!root.isOpen() || fstat(root.get(), &info) != 0)
    return entries;
  entries.push_back(entryOf("/", 0, info));
  open.push_back({std::move(root), 0});
  std::vector<std::string> pending = nameParts(path);
  // Reversed so that the next name is taken cheaply from the back.
  std::reverse(pending.begin(), pending.end());
  // The system gives up after as many links; so does the walk.
  int linksLeft = 40;
  while (!pending.empty()) {
    std::string part = std::move(pending.back());
    pending.pop_back();
    if (part == ".")
      continue;
    if (part == "..") {
      // The root stays open, since ".." there leads back to itself.
      if (open.size() > 1)
        open.pop_back();
      continue;
    }
    const OpenDirectory& in = open.back();
    std::string shown = joined(entries[in.entry].name, part);
    if (fstatat(in.fd.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) {
        PathEntry gone;
        gone.name = shown;
        gone.parent = in.entry;
        gone.missing = true;
        entries.push_back(gone);
      }
      return entries;
    }
    entries.push_back(entryOf(shown, in.entry, info));
    if (S_ISLNK(info.st_mode)) {
      if (--linksLeft < 0)
        return entries;
      std::string text(PATH_MAX + 1, '\0');
      ssize_t length = readlinkat(in.fd.get(), part.c_str(), text.data(), text.size());
      // readlinkat cuts long text without saying so, so a completely filled buffer counts as a
      // failure.
      if (length < 0 || static_cast<size_t>(length) >= text.size())
        return entries;
      text.resize(static_cast<size_t>(length));
      if (text.starts_with('/'))
        open.resize(1);
      std::vector<std::string> more = nameParts(text);
      // With "/a/b" where a links to "c/d", pending holds b, then d and c on top, so the walk goes
      // on with /c, /c/d and /c/d/b.
      pending.insert(pending.end(), more.rbegin(), more.rend());
      continue;
    }
    if (!S_ISDIR(info.st_mode))
      return entries;
    FileDescriptor next(
        openat(in.fd.get(), part.c_str(), kLookOnly | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat opened;
    // The directory opened is the one looked at, or it changed under the
    // walk and is reported as open to others.
    if (!next.isOpen() || fstat(next.get(), &opened) != 0)
      return entries;
    if (opened.st_dev != info.st_dev || opened.st_ino != info.st_ino) {
      entries.back().writableByOthers = true;
      entries.back().sticky = false;
      return entries;
    }
    // This may move the vector's storage, so `in` must not be used afterwards.
    open.push_back({std::move(next), entries.size() - 1});
  }
  return entries;
}

bool isDiskDevice(const FileDescriptor& file) {
  struct stat info;
  return fstat(file.get(), &info) == 0 && S_ISBLK(info.st_mode);
}

FileIdentity identityOf(const FileDescriptor& file) {
  struct stat info;
  if (fstat(file.get(), &info) != 0)
    return {};
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
}

// Follows symbolic links, so a link and its target give the same identity.
FileIdentity identityOfName(const std::string& name) {
  struct stat info;
  if (stat(name.c_str(), &info) != 0)
    return {};
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
}

}  // namespace zentra
