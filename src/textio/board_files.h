#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/failure.h"
#include "platform/files.h"
#include "textio/file_rules.h"

namespace zentra {

/// A file opened for reading by its board name (see hostPath). Closed when
/// it goes out of scope. Every refusal of the system, and of the rules of
/// file_rules.h for `use`, becomes a Failure with the message an operator
/// knows, naming the file and the reason, and the step of `steps` it
/// failed in.
class InputFile {
 public:
  /// Opens the file by the rule of openStreamForReading.
  static InputFile stream(std::string_view boardName, FileSteps steps = {},
                          FileUse use = FileUse::read, NameSpelling spelling = NameSpelling::board);

  /// The same, or nothing when the file is not there in a directory that
  /// is, as a day's list is not on a day without calls logged. Every other
  /// refusal fails as stream does.
  static std::optional<InputFile> streamIfPresent(std::string_view boardName, FileSteps steps = {},
                                                  NameSpelling spelling = NameSpelling::board);

  /// Reads up to `size` bytes into `buffer`; returns 0 at the end.
  size_t read(char* buffer, size_t size);
  /// Whether seek can go back in the file: not in a pipe.
  bool canSeek() const { return seekable_; }
  /// Goes on reading at `offset` bytes from the start.
  void seek(uint64_t offset);
  /// The file as the system was asked for it, after the name mapping.
  const std::string& path() const { return shown_; }
  const FileSteps& steps() const { return steps_; }

 private:
  InputFile() = default;
  /// Opens the file by the rule of openStreamForReading; nothing when it
  /// is not there and `absentIsFine`.
  static std::optional<InputFile> openStream(std::string_view boardName, FileSteps steps,
                                             FileUse use, NameSpelling spelling, bool absentIsFine);

  std::string shown_;
  FileSteps steps_;
  FileDescriptor file_;
  bool seekable_ = true;
};

/// The rule for a file that is read once from its start to its end, such
/// as the logon list. It is opened without waiting and without taking a
/// terminal, and looked at before a byte is read: a device or a socket,
/// which would never end or never start, is refused as "Bad file name",
/// saying that it is not a regular file; a directory as any open refuses
/// it. A pipe is opened again to wait for its first writer, as an ordinary
/// open does, and is read until its last writer closes. `seekable` is set
/// for a regular file. `name` is the system's (see systemName).
/// Its failures stand for the opening step of `steps`.
/// A file that is not there fails, or, when `absentIsFine`, gives a
/// descriptor that is not open.
FileDescriptor openStreamForReading(const std::string& name, bool& seekable, const FileSteps& steps,
                                    bool absentIsFine = false);

/// The system's name for `name`, spelt as `spelling` says (see
/// systemName); empty when the system cannot take it.
std::string systemNameOf(std::string_view name, NameSpelling spelling);

/// Whether `name` and `other`, each spelt as its spelling says, lead to the
/// same file (see namesSameFile). A name the system cannot take leads to
/// no file.
bool isSameFile(std::string_view name, NameSpelling spelling, std::string_view other,
                NameSpelling otherSpelling);

/// A file created or replaced by its name (a board's, unless `spelling`
/// says otherwise), written from the start and only in sequence. It
/// guarantees:
///
/// - Every check an operator can mend is made by the constructor, before a
///   byte is written, and fails with the message of an open: a missing
///   directory, a directory or a read-only file of that name, an empty or
///   invalid name, no handle left, and the rules of file_rules.h for `use`:
///   a disk device, one of the files `readNames` (as the system spells them), and,
///   run by the administrator, a file on a way that another user can change.
/// - Where the system allows it, the file is replaced whole: until close()
///   returns, the name shows the older file, or nothing when there was none,
///   and no failure, signal or loss of power leaves part of the new bytes
///   under it. Where the file system allows it too, the new file has no
///   name until it is complete, so that even a run killed outright leaves
///   nothing beside the older file but in the moment between naming it and
///   putting it in place. The new file takes the older one's permissions and group
///   (and, for an administrator, its owner); a file that did not exist gets
///   what a file created there would get.
/// - Where replacing would change what the name is, or cannot be done (a
///   device, a pipe, a file with several names, someone else's file, a
///   directory where new names cannot be made or ownership kept, a disk with
///   no room beside the older file), the file is written in place, as a
///   plain create-or-truncate would. Given the new file's `length`, a
///   regular file written in place first gets room for all of it on its
///   disk; where there is none, the older file keeps its bytes and length
///   and the constructor fails as a write does (a file system that cannot
///   reserve room has the file emptied, as without a length).
/// - Each write reaches the system before it returns, so a refusing disk is
///   reported at the line that did not fit, with the message of a write.
/// - Every failure names the board's file after the name mapping, never a
///   name of the implementation's own, with the system's reason, and the
///   step of `steps` it happened in: opening for the constructor's checks,
///   the transfer for every write and the close.
/// - close() makes the bytes durable and puts the file in its place; a
///   refusal there has the message of a write and leaves the older file as
///   it was. A target that another program holds open so that it cannot
///   be replaced (a board showing the graph to a caller) gets the new bytes
///   copied in place instead. Dropping the file without close(), which
///   happens only when the run is already failing, leaves the older file as
///   it was and no new one.
class OutputFile {
 public:
  explicit OutputFile(std::string_view name, FileSteps steps = {},
                      NameSpelling spelling = NameSpelling::board, FileUse use = FileUse::written,
                      std::span<const std::string> readNames = {},
                      std::optional<uint64_t> length = {});
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;

  void write(std::string_view bytes);
  void close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

/// An unnamed file of the program's own for work in progress, in the
/// directory for temporary files (TMPDIR, else /tmp), gone when it is
/// dropped or the program ends however it ends. Where none can be made the
/// constructor fails with "Path/File access error"; every other refusal
/// has the message of a write. Failures name it as "the temporary file".
class ScratchFile {
 public:
  ScratchFile();

  void write(std::string_view bytes);
  /// Drops every byte after the first `size`; the next write goes there.
  void cutTo(uint64_t size);
  /// Hands every byte written, from the first, to `take` block by block.
  void readAll(const std::function<void(std::string_view)>& take);

 private:
  FileDescriptor file_;
};

}  // namespace zentra
