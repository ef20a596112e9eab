#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

// What the rules on whose files a run may touch need to know of the system:
// who the run is, who owns an entry and who may change it, and what a file
// that is open is. They decide nothing; textio/file_rules.h decides.

namespace zentra {

/// Whether the run has the rights of the system's administrator, which
/// permission bits do not stop.
bool runningAsAdministrator();

/// Who owns an entry, looked at without following a link.
struct EntryOwner {
  uint32_t user = 0;
  uint32_t group = 0;
  /// The owner is the user the run is now.
  bool isRunningUser = false;
};

/// `pathNotFound` when there is no such entry.
FileStatus ownerOfEntry(const std::string& name, EntryOwner& owner);

/// Takes the identity of `owner.user` for good: the supplementary groups,
/// group and user that the user database gives it (or `owner.group` and no
/// supplementary group for a user it does not know), the saved ones too.
/// Fails unless the run can no longer take the administrator's back.
FileStatus becomeUser(const EntryOwner& owner);

/// One entry that a name leads through, from the root of the file system to
/// the file, as it was looked at without following it.
struct PathEntry {
  /// The entry's name as walked: the directories before it, then its own.
  std::string name;
  /// The directory it was found in, as an index of the walk's entries; the
  /// root is its own.
  size_t parent = 0;
  /// Not there; the walk ends with it.
  bool missing = false;
  bool isDirectory = false;
  bool isLink = false;
  bool ownedByRunningUser = false;
  /// Its group or everyone may write it.
  bool writableByOthers = false;
  /// A directory where only an entry's owner may remove or rename it.
  bool sticky = false;
};

/// Walks `name` as the system will open it, through every directory and
/// link, from the root (through the working directory for a relative
/// name), holding each directory open while the next entry is looked at,
/// so that what is reported is what was walked. Ends early, where the
/// system would refuse, without a word: the open then says why.
std::vector<PathEntry> walkPath(const std::string& name);

/// Whether the open `file` is a disk device (a block device), which holds
/// a file system or a machine's data rather than a file.
bool isDiskDevice(const FileDescriptor& file);

/// Which file an open file or a name is, whatever names it has.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t number = 0;
  bool known = false;

  bool sameAs(const FileIdentity& other) const {
    return known && other.known && device == other.device && number == other.number;
  }
};

FileIdentity identityOf(const FileDescriptor& file);
/// Through its links; not known when there is no such file.
FileIdentity identityOfName(const std::string& name);

}  // namespace zentra
