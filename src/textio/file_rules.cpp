#include "textio/file_rules.h"

#include <vector>

#include "platform/failure.h"

namespace zentra {
namespace {

Failure othersCanChange(const std::string& name, const std::string& entry, Step step) {
  return Failure::ofFile(
      message::kAccessError, step, name,
      "another user can change " + entry + ": run the night as the board's user");
}

/// The first entry of the walk that another user owns or may change, or
/// nullptr. A directory open to others is allowed only where it is sticky
/// and the entry inside it is the administrator's (or not there yet).
const PathEntry* firstOpenToOthers(const std::vector<PathEntry>& entries) {
  for (size_t i = 0; i < entries.size(); ++i) {
    const PathEntry& entry = entries[i];
    if (entry.missing)
      continue;
    if ((entry.isDirectory || entry.isLink) && !entry.ownedByRunningUser)
      return &entry;
    if (entry.isDirectory && entry.writableByOthers) {
      const bool isRoot = entry.parent == i;
      if (isRoot || !entry.sticky)
        return &entry;
    }
    const PathEntry& parent = entries[entry.parent];
    if (entry.parent != i && parent.writableByOthers && !entry.ownedByRunningUser)
      return &parent;
  }
  return nullptr;
}

}  // namespace

void actAsOwnerOf(const std::string& directory) {
  if (!runningAsAdministrator())
    return;
  EntryOwner owner;
  FileStatus looked = ownerOfEntry(directory, owner);
  // Nothing can be written in a directory that is not there: the run
  // stays as it is, and the open says why.
  if (looked.refusal == FileRefusal::pathNotFound)
    return;
  if (!looked.ok())
    throw Failure::ofFile(message::kAccessError, Step::takeIdentity, directory,
                          "its owner cannot be seen: " + looked.reason);
  if (owner.isRunningUser)
    return;
  FileStatus became = becomeUser(owner);
  if (!became.ok())
    throw Failure::ofFile(message::kAccessError, Step::takeIdentity, directory,
                          "its owner is user " + std::to_string(owner.user) +
                              ", whose identity cannot be taken (" + became.reason +
                              "), and the run does not go on as root");
}

void checkOthersCannotChange(const std::string& name, FileUse use, Step step) {
  if (!runningAsAdministrator())
    return;
  const std::vector<PathEntry> entries = walkPath(name);
  if (entries.empty())
    throw Failure::ofFile(message::kAccessError, step, name,
                          "the directories on its way cannot be looked at");
  if (const PathEntry* open = firstOpenToOthers(entries))
    throw othersCanChange(name, open->name, step);
  // The settings file names every file the run touches: whoever may change
  // it may point the run at any of them.
  if (use == FileUse::settings) {
    const PathEntry& file = entries.back();
    if (!file.missing && !file.isLink && (!file.ownedByRunningUser || file.writableByOthers))
      throw othersCanChange(name, file.name, step);
  }
}

void checkNotDiskDevice(const FileDescriptor& file, const std::string& name, Step step) {
  if (isDiskDevice(file))
    throw Failure::ofFile(message::kAccessError, step, name, "a disk device is not written");
}

void checkNotRead(const FileDescriptor& file, const std::string& name,
                  std::span<const std::string> readNames, Step step) {
  const FileIdentity written = identityOf(file);
  for (const std::string& read : readNames) {
    if (written.sameAs(identityOfName(read)))
      throw Failure::ofFile(message::kAccessError, step, name,
                            "it is " + read + ", which the run reads");
  }
}

}  // namespace zentra
