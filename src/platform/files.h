#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// The few file operations of this system that reading a board's files and
// replacing them whole are made of. They decide nothing: each one does what
// it says or reports how the system refused, and textio/board_files.h holds
// what is made of them.

namespace zentra {

/// How the name given to a file is spelt.
enum class NameSpelling {
  /// As the board's settings hold it, in code page 437 as set-up stores
  /// it, mapped onto this system (hostPath).
  board,
  /// As the settings hold it where an editor saved them in UTF-8 with its
  /// mark: mapped the same way, its letters already in UTF-8.
  boardInUtf8,
  /// Already as this system spells it (see systemName), as a name given on
  /// the command line is: taken as it is.
  system,
};

/// Closes a descriptor of this system quietly, as a file dropped on a run
/// that is already failing is closed.
void closeDescriptor(int fd);

/// Owns an open file descriptor and closes it, quietly, when dropped.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { closeQuietly(); }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      closeQuietly();
      fd_ = other.release();
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  /// Gives up ownership, for a close whose result matters.
  int release() { return std::exchange(fd_, -1); }

 private:
  void closeQuietly() {
    if (fd_ >= 0)
      closeDescriptor(fd_);
  }

  int fd_ = -1;
};

/// How the system refused, in the terms an operator's message needs.
enum class FileRefusal {
  none,
  /// The file is not there, in a directory that is.
  notFound,
  /// A directory on the way is not there, or is not a directory.
  pathNotFound,
  /// The name is not one the system takes (too long, a forbidden sign).
  badName,
  /// No permission, a read-only file or disk, a directory of that name.
  denied,
  /// Another program holds the file (a lock, a sharing conflict, busy).
  heldByAnother,
  /// The disk or the user's quota has no room.
  noRoom,
  /// No file handle is left, to the program or to the system.
  noHandle,
  /// Anything else.
  other,
};

/// The outcome of one operation: its refusal and the system's own words.
struct FileStatus {
  FileStatus() = default;
  explicit FileStatus(FileRefusal refusal, std::string reason = {})
      : refusal(refusal), reason(std::move(reason)) {}

  FileRefusal refusal = FileRefusal::none;
  std::string reason;
  /// Set by a move that failed only because another program has the
  /// target open in a way that forbids replacing it.
  bool targetInUse = false;
  /// Set by a call that this system or this file system does not offer.
  bool notOffered = false;

  bool ok() const { return refusal == FileRefusal::none; }
};

/// The system's name for the board's file `boardName` (see hostPath), whose
/// letters are spelt as `spelling` says (board or boardInUtf8), or a
/// refusal of the name itself: empty, nothing left after the mapping, or a
/// part longer than the system allows. Every name below is spelt as this
/// gives it: as the system's own bytes where names are bytes (UTF-8 by
/// convention), and in UTF-8 where the system keeps names in UTF-16. That
/// is also how the line on standard error shows it.
FileStatus systemName(std::string_view boardName, NameSpelling spelling, std::string& name);

/// Whether the file `name` (a system name), or else the directory it would
/// be made in, exists.
bool nameOrItsDirectoryExists(const std::string& name);

/// Whether the names `a` and `b` lead to the same file: the same file where
/// both exist, else the same place in the same directory.
bool namesSameFile(const std::string& a, const std::string& b);

/// Opens `name` for reading. A directory is refused as `denied`.
FileStatus openForReading(const std::string& name, FileDescriptor& file);

/// Opens `name` for reading without waiting: a pipe with no writer yet
/// opens at once, and a terminal does not become the program's own. A
/// directory is refused as `denied`.
FileStatus openForReadingNoWait(const std::string& name, FileDescriptor& file);

/// What an open file is, as far as reading it from start to end goes.
enum class FileKind { regular, directory, pipe, device, socket, other };

/// The kind of the open `file`.
FileStatus kindOf(const FileDescriptor& file, FileKind& kind);

/// The kind of what `name` leads to, for a file that would not open: a
/// socket, say, refuses an open by its own error.
FileStatus kindOfName(const std::string& name, FileKind& kind);

/// Opens the pipe `file` again, this time to wait for its first writer
/// and for its data, and puts the new descriptor in its place.
FileStatus reopenToWait(FileDescriptor& file);

/// Goes on reading or writing `file` at `offset` bytes from its start.
FileStatus seekTo(const FileDescriptor& file, uint64_t offset);

/// Reads up to `size` bytes; `got` is 0 at the end.
FileStatus readSome(const FileDescriptor& file, char* buffer, size_t size, size_t& got);

/// What decides how a file about to be written is written.
struct WriteTarget {
  /// The existing file, opened for writing as it is (not truncated), or
  /// not open when there is none or the system refused; `opened` says why.
  FileDescriptor file;
  FileStatus opened;
  /// No file of that name, in a directory that is there: a new file may be
  /// made beside it and given the name.
  bool absent = false;
  /// An existing file that a new one can stand in for without anyone
  /// noticing but by its content.
  bool replaceable = false;
  /// The name a new file takes the place of: the file's own, or where its
  /// symbolic links lead.
  std::string replacedName;
};

/// Looks at what `name` leads to.
WriteTarget examineWriteTarget(const std::string& name);

/// Creates `name`, or truncates it when it is there, for writing.
FileStatus createOrTruncate(const std::string& name, FileDescriptor& file);

/// A new file beside `target.replacedName`, under a name of its own that a
/// board does not show, with the existing file's permissions and owners.
/// False when the directory or the system does not allow one; then
/// nothing is left behind. The new file is removed should the run be
/// killed by a signal before moveOver or removeNewFile.
bool createBeside(const WriteTarget& target, FileDescriptor& file, std::string& newName);

/// A new file as createBeside makes it, but with no name at all until
/// nameNewFile gives it one, so that nothing is left of it when the run is
/// killed. False when it cannot be made, as where the file system or the
/// system has no such files (NFS, FAT, FUSE, Windows); createBeside may
/// then still make a named one.
bool createUnnamedBeside(const WriteTarget& target, FileDescriptor& file);

/// Gives the complete unnamed new file `file` a name of its own beside
/// `replacedName`, as createBeside names its files, for moveOver to put in
/// the target's place. From now on a signal removes it.
FileStatus nameNewFile(const FileDescriptor& file, const std::string& replacedName,
                       std::string& newName);

/// An unnamed file of the program's own for work in progress, in the
/// directory for temporary files, gone when it is closed or the program
/// ends however it ends. Opened for reading and writing.
FileStatus createScratchFile(FileDescriptor& file);

/// Empties a file opened for writing, where it is one that has a length.
FileStatus truncateToNothing(const FileDescriptor& file);

/// The length of a file that has one (a regular file), in `length`;
/// `regular` is false for a device or a pipe.
FileStatus fileLength(const FileDescriptor& file, bool& regular, uint64_t& length);

/// Gives a regular file room on its disk for its first `length` bytes,
/// keeping what it holds; its length may grow to `length`. `notOffered`
/// where the file system cannot reserve.
FileStatus reserveRoom(const FileDescriptor& file, uint64_t length);

/// Cuts or extends a regular file to `length` bytes.
FileStatus truncateTo(const FileDescriptor& file, uint64_t length);

/// Writes every byte of `bytes`. A file that takes none counts as `noRoom`.
FileStatus writeEvery(const FileDescriptor& file, std::string_view bytes);

/// Makes the bytes written durable.
FileStatus syncToDisk(const FileDescriptor& file);

/// Closes `file`, reporting what the system found only then.
/// A second descriptor `copy` of the open `file`, closed apart from it.
FileStatus duplicateDescriptor(const FileDescriptor& file, FileDescriptor& copy);

FileStatus closeReporting(FileDescriptor& file);

/// Puts the closed new file `newName` in the place of `target`.
FileStatus moveOver(const std::string& newName, const std::string& target);

/// Removes a new file that is not to take its target's place.
void removeNewFile(const std::string& newName);

}  // namespace zentra
