#include "textio/board_files.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/cp437.h"
#include "platform/failure.h"

namespace zentra {
namespace {

/// What was being done when the system refused: the messages differ.
enum class Operation { opening, creating, transferring };

struct MessageRow {
  FileRefusal refusal;
  std::string_view opening, creating, transferring;
};

// A file to be read that cannot be had is, as operators know it, not found;
// one to be written that cannot be made leaves too many files. Once open,
// a file fails only for want of room, because another program holds it, or
// as an access error.
constexpr MessageRow kMessages[] = {
    {FileRefusal::notFound, message::kFileNotFound, message::kPathNotFound, message::kAccessError},
    {FileRefusal::pathNotFound, message::kPathNotFound, message::kPathNotFound,
     message::kAccessError},
    {FileRefusal::badName, message::kBadFileName, message::kBadFileName, message::kAccessError},
    {FileRefusal::denied, message::kAccessError, message::kAccessError, message::kAccessError},
    {FileRefusal::heldByAnother, message::kPermissionDenied, message::kPermissionDenied,
     message::kPermissionDenied},
    {FileRefusal::noRoom, message::kFileNotFound, message::kTooManyFiles, message::kDiskFull},
    {FileRefusal::noHandle, message::kFileNotFound, message::kTooManyFiles, message::kAccessError},
    {FileRefusal::other, message::kFileNotFound, message::kTooManyFiles, message::kAccessError},
};

std::string_view messageFor(Operation operation, FileRefusal refusal) {
  for (const MessageRow& row : kMessages) {
    if (row.refusal == refusal) {
      switch (operation) {
        case Operation::opening:
          return row.opening;
        case Operation::creating:
          return row.creating;
        case Operation::transferring:
          return row.transferring;
      }
    }
  }
  return message::kAccessError;
}

Failure refusal(Operation operation, const FileSteps& steps, const FileStatus& status,
                std::string name) {
  Step step = operation == Operation::transferring ? steps.transfer : steps.opening;
  return Failure::ofFile(messageFor(operation, status.refusal), step, std::move(name),
                         status.reason);
}

bool isUtf8BeyondAscii(std::string_view text) {
  bool beyond = false;
  while (!text.empty()) {
    Utf8Character next = firstUtf8Character(text);
    if (next.length == 0)
      return false;
    beyond = beyond || next.code >= 0x80;
    text.remove_prefix(next.length);
  }
  return beyond;
}

/// The system's name for `given`, or why a board's name cannot be one. A
/// board's name is code page 437 first; one that is not found so, but is
/// UTF-8 beyond ASCII, was saved by an editor in UTF-8 without saying so,
/// and is taken that way where that finds it (a system of byte names has
/// tried those bytes already).
FileStatus mappedName(std::string_view given, NameSpelling spelling, std::string& name) {
  if (spelling == NameSpelling::system) {
    name = given;
    return {};
  }
  FileStatus named = systemName(given, spelling, name);
  if (!named.ok())
    return named;
  std::string utf8;
  if (spelling == NameSpelling::board && !nameOrItsDirectoryExists(name) &&
      isUtf8BeyondAscii(given) && systemName(given, NameSpelling::boardInUtf8, utf8).ok() &&
      nameOrItsDirectoryExists(utf8))
    name = utf8;
  return {};
}

/// The same, a board's name that cannot be one refused as the settings
/// spell it.
std::string checkedName(std::string_view given, NameSpelling spelling, Operation operation,
                        const FileSteps& steps) {
  if (given.empty())
    throw Failure(message::kBadFileNameOrNumber, steps.opening, "the name is empty");
  std::string name;
  FileStatus named = mappedName(given, spelling, name);
  if (!named.ok())
    throw refusal(operation, steps, named, std::string(given));
  return name;
}

}  // namespace

std::string systemNameOf(std::string_view name, NameSpelling spelling) {
  std::string named;
  return !name.empty() && mappedName(name, spelling, named).ok() ? named : std::string();
}

bool isSameFile(std::string_view name, NameSpelling spelling, std::string_view other,
                NameSpelling otherSpelling) {
  std::string a = systemNameOf(name, spelling);
  std::string b = systemNameOf(other, otherSpelling);
  return !a.empty() && !b.empty() && namesSameFile(a, b);
}

std::optional<InputFile> InputFile::openStream(std::string_view boardName, FileSteps steps,
                                               FileUse use, NameSpelling spelling,
                                               bool absentIsFine) {
  InputFile input;
  input.steps_ = steps;
  input.shown_ = checkedName(boardName, spelling, Operation::opening, steps);
  checkOthersCannotChange(input.shown_, use, steps.opening);
  input.file_ = openStreamForReading(input.shown_, input.seekable_, steps, absentIsFine);
  if (!input.file_.isOpen())
    return std::nullopt;
  return input;
}

InputFile InputFile::stream(std::string_view boardName, FileSteps steps, FileUse use,
                            NameSpelling spelling) {
  return std::move(*openStream(boardName, steps, use, spelling, false));
}

std::optional<InputFile> InputFile::streamIfPresent(std::string_view boardName, FileSteps steps,
                                                    NameSpelling spelling) {
  return openStream(boardName, steps, FileUse::read, spelling, true);
}

namespace {

bool isReadToTheEnd(FileKind kind) {
  return kind == FileKind::regular || kind == FileKind::pipe;
}

// /dev/zero as the list would run for ever, a terminal would wait for
// keys, and a socket refuses the open by an error of its own.
bool isDeviceOrSocket(FileKind kind) {
  return kind == FileKind::device || kind == FileKind::socket;
}

Failure notRegular(const std::string& name, const FileSteps& steps) {
  return Failure::ofFile(message::kBadFileName, steps.opening, name, "not a regular file");
}

}  // namespace

FileDescriptor openStreamForReading(const std::string& name, bool& seekable, const FileSteps& steps,
                                    bool absentIsFine) {
  FileDescriptor file;
  FileStatus status = openForReadingNoWait(name, file);
  FileKind kind = FileKind::other;
  if (absentIsFine && status.refusal == FileRefusal::notFound)
    return file;
  if (!status.ok()) {
    if (kindOfName(name, kind).ok() && isDeviceOrSocket(kind))
      throw notRegular(name, steps);
    throw refusal(Operation::opening, steps, status, name);
  }
  if (!(status = kindOf(file, kind)).ok())
    throw refusal(Operation::opening, steps, status, name);
  if (!isReadToTheEnd(kind))
    throw notRegular(name, steps);
  if (kind == FileKind::pipe && !(status = reopenToWait(file)).ok())
    throw refusal(Operation::opening, steps, status, name);
  seekable = kind == FileKind::regular;
  return file;
}

size_t InputFile::read(char* buffer, size_t size) {
  size_t got = 0;
  FileStatus status = readSome(file_, buffer, size, got);
  if (!status.ok())
    throw refusal(Operation::transferring, steps_, status, shown_);
  return got;
}

void InputFile::seek(uint64_t offset) {
  FileStatus status = seekTo(file_, offset);
  if (!status.ok())
    throw refusal(Operation::transferring, steps_, status, shown_);
}

struct OutputFile::State {
  // The system's name, which every failure shows.
  std::string name;
  FileSteps steps;
  WriteTarget target;
  bool targetExisted = false;
  FileDescriptor out;
  // The whole file's length, where it is known before a byte is written.
  std::optional<uint64_t> length;
  // `out` is a new file that is to take the target's place.
  bool replacing = false;
  // The new file's own name: empty while it has none, as a new file has
  // until it is complete where the file system allows it.
  std::string newName;
  // Written in place over room reserved for it, the older bytes still
  // behind the new ones: what is left of them goes at close.
  bool overReservedRoom = false;
  uint64_t written = 0;

  ~State() { discardNewFile(); }

  Failure refused(Operation operation, const FileStatus& status) const {
    return refusal(operation, steps, status, name);
  }

  bool createNewFile();
  void discardNewFile();
  void writeInPlace();
  void reserveInPlace();
  void copyNewFileInPlace();
};

// Unnamed first: a run killed while writing then leaves nothing behind.
bool OutputFile::State::createNewFile() {
  replacing = createUnnamedBeside(target, out) || createBeside(target, out, newName);
  return replacing;
}

void OutputFile::State::discardNewFile() {
  if (!replacing)
    return;
  out = FileDescriptor();
  if (!newName.empty())
    removeNewFile(newName);
  newName.clear();
  replacing = false;
}

// Truncating only now, not at the open, keeps the older file whole for as
// long as the new one was meant to take its place.
void OutputFile::State::writeInPlace() {
  discardNewFile();
  out = std::move(target.file);
  if (length) {
    reserveInPlace();
    return;
  }
  FileStatus emptied = truncateToNothing(out);
  if (!emptied.ok())
    throw refused(Operation::transferring, emptied);
}

// Room for the whole new file is taken before a byte of the older one is
// lost, so that a disk too full for it leaves the older file whole. A
// device or a pipe has no room to take.
void OutputFile::State::reserveInPlace() {
  bool regular = false;
  uint64_t olderLength = 0;
  FileStatus status = fileLength(out, regular, olderLength);
  if (!status.ok())
    throw refused(Operation::transferring, status);
  if (!regular)
    return;
  status = reserveRoom(out, *length);
  if (status.ok()) {
    overReservedRoom = true;
    return;
  }
  if (status.notOffered) {
    if (!(status = truncateToNothing(out)).ok())
      throw refused(Operation::transferring, status);
    return;
  }
  // What the reservation took of the disk goes back, and the older file
  // keeps its length.
  truncateTo(out, olderLength);
  throw refused(Operation::transferring, status);
}

// The target could not be replaced: its bytes become the new file's.
void OutputFile::State::copyNewFileInPlace() {
  FileDescriptor from;
  FileStatus status = openForReading(newName, from);
  if (!status.ok())
    throw refused(Operation::transferring, status);
  WriteTarget again = examineWriteTarget(name);
  if (!again.file.isOpen())
    throw refused(Operation::creating, again.opened);
  checkNotDiskDevice(again.file, name, steps.opening);
  if (!(status = truncateToNothing(again.file)).ok())
    throw refused(Operation::transferring, status);
  char buffer[65536];
  // A read that fails must not pass for the end: the target would be left
  // short while the run reported success.
  while (true) {
    size_t got = 0;
    if (!(status = readSome(from, buffer, sizeof buffer, got)).ok())
      throw refused(Operation::transferring, status);
    if (got == 0)
      break;
    if (!(status = writeEvery(again.file, std::string_view(buffer, got))).ok())
      throw refused(Operation::transferring, status);
  }
  if (!(status = closeReporting(again.file)).ok())
    throw refused(Operation::transferring, status);
  from = FileDescriptor();
  discardNewFile();
}

OutputFile::OutputFile(std::string_view name, FileSteps steps, NameSpelling spelling, FileUse use,
                       std::span<const std::string> readNames, std::optional<uint64_t> length)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.steps = steps;
  state.length = length;
  state.name = checkedName(name, spelling, Operation::creating, steps);
  checkOthersCannotChange(state.name, use, steps.opening);
  state.target = examineWriteTarget(state.name);
  WriteTarget& target = state.target;
  if (!target.file.isOpen()) {
    // No file of that name: the new one is made beside it. Where that
    // cannot be, or where opening what is there was refused, creating it
    // in place decides, with its own messages.
    if (target.absent && state.createNewFile())
      return;
    FileStatus created = createOrTruncate(state.name, target.file);
    if (!created.ok())
      throw state.refused(Operation::creating, created);
    checkNotDiskDevice(target.file, state.name, steps.opening);
    state.writeInPlace();
    return;
  }
  // Opened as it is, not truncated: a refusal here leaves it whole.
  checkNotDiskDevice(target.file, state.name, steps.opening);
  checkNotRead(target.file, state.name, readNames, steps.opening);
  state.targetExisted = true;
  if (!target.replaceable || !state.createNewFile())
    state.writeInPlace();
}

OutputFile::~OutputFile() = default;
OutputFile::OutputFile(OutputFile&& other) noexcept = default;
OutputFile& OutputFile::operator=(OutputFile&& other) noexcept = default;

void OutputFile::write(std::string_view bytes) {
  State& state = *state_;
  FileStatus status = writeEvery(state.out, bytes);
  // A disk so full that the new file takes nothing may still take the same
  // bytes in the older file's room.
  if (status.refusal == FileRefusal::noRoom && state.replacing && state.written == 0 &&
      state.target.file.isOpen()) {
    state.writeInPlace();
    status = writeEvery(state.out, bytes);
  }
  if (!status.ok())
    throw state.refused(Operation::transferring, status);
  state.written += bytes.size();
}

void OutputFile::close() {
  State& state = *state_;
  FileStatus status;
  if (!state.replacing) {
    if (state.overReservedRoom && !(status = truncateTo(state.out, state.written)).ok())
      throw state.refused(Operation::transferring, status);
    if (!(status = closeReporting(state.out)).ok())
      throw state.refused(Operation::transferring, status);
    return;
  }
  if (!(status = syncToDisk(state.out)).ok())
    throw state.refused(Operation::transferring, status);
  state.target.file = FileDescriptor();
  // An unnamed file is named as late as can be, after the close that may
  // report a late write error, and right before the move: a run killed in
  // between leaves it behind under that name. A second descriptor keeps it
  // open past the close for the naming.
  FileDescriptor unnamed;
  if (state.newName.empty() && !(status = duplicateDescriptor(state.out, unnamed)).ok())
    throw state.refused(Operation::transferring, status);
  if (!(status = closeReporting(state.out)).ok())
    throw state.refused(Operation::transferring, status);
  if (unnamed.isOpen() &&
      !(status = nameNewFile(unnamed, state.target.replacedName, state.newName)).ok())
    throw state.refused(Operation::transferring, status);
  status = moveOver(state.newName, state.target.replacedName);
  if (status.ok()) {
    state.newName.clear();
    state.replacing = false;
    return;
  }
  // Held open by the board: the new bytes are copied in place.
  if (state.targetExisted && status.targetInUse) {
    state.copyNewFileInPlace();
    return;
  }
  throw state.refused(Operation::transferring, status);
}

namespace {

constexpr std::string_view kScratchName = "the temporary file";

}  // namespace

ScratchFile::ScratchFile() {
  FileStatus made = createScratchFile(file_);
  if (!made.ok())
    throw Failure(message::kAccessError, Step::anywhere, std::string(kScratchName),
                  std::string(message::kAccessError) + " (" + made.reason + ")");
}

void ScratchFile::write(std::string_view bytes) {
  FileStatus status = writeEvery(file_, bytes);
  if (!status.ok())
    throw refusal(Operation::transferring, FileSteps{}, status, std::string(kScratchName));
}

void ScratchFile::cutTo(uint64_t size) {
  FileStatus status = truncateTo(file_, size);
  if (status.ok())
    status = seekTo(file_, size);
  if (!status.ok())
    throw refusal(Operation::transferring, FileSteps{}, status, std::string(kScratchName));
}

void ScratchFile::readAll(const std::function<void(std::string_view)>& take) {
  FileStatus status = seekTo(file_, 0);
  std::vector<char> block(1 << 16);
  while (status.ok()) {
    size_t got = 0;
    if (!(status = readSome(file_, block.data(), block.size(), got)).ok() || got == 0)
      break;
    take(std::string_view(block.data(), got));
  }
  if (!status.ok())
    throw refusal(Operation::transferring, FileSteps{}, status, std::string(kScratchName));
}

}  // namespace zentra
