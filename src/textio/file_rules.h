#pragma once

#include <span>
#include <string>

#include "platform/failure.h"
#include "platform/file_owners.h"

// Whose files a run may touch. A run that the administrator starts in a
// board another user owns becomes that user, so that the system decides
// every read and write as it would for the board's own run; one that stays
// the administrator touches only files that nobody else can put in its
// way. Whatever the user, some files are never written: a disk device, and
// a file that the run reads.

namespace zentra {

/// What a file is to the run.
enum class FileUse {
  /// zentra.dat, which names every other file: read by a graph run,
  /// written by set-up.
  settings,
  /// A file that is only read.
  read,
  /// A file that is written.
  written,
};

/// Run by the administrator, takes for good the identity of whoever owns
/// `directory` (looked at without following a link), unless that is the
/// administrator or there is no such directory. Throws "Path/File access error" when the owner
/// cannot be found or the identity cannot be taken: the run never goes on as the administrator in
/// another user's directory.
void actAsOwnerOf(const std::string& directory);

// Each refusal below is a failure of `step`, the file's opening.

/// Run by the administrator, refuses `name` (as the system spells it) with
/// "Path/File access error" when a directory from the root to it, or a
/// link on the way, belongs to another user or may be written by its group
/// or everyone (a sticky one is allowed when the entry inside it on the way
/// is the administrator's); and, for the settings file, when the file
/// itself is another user's or may be written by anyone else. Any other
/// run is left to the system.
void checkOthersCannotChange(const std::string& name, FileUse use, Step step);

/// Refuses the file `name`, just opened for writing as `file`, when it is a
/// disk device, which no run overwrites.
void checkNotDiskDevice(const FileDescriptor& file, const std::string& name, Step step);

/// Refuses the file `name`, just opened for writing as `file`, when it is
/// one of the files of `readNames` (as the system spells them), which the
/// run reads: writing it would lose what the next run needs.
void checkNotRead(const FileDescriptor& file, const std::string& name,
                  std::span<const std::string> readNames, Step step);

}  // namespace zentra
