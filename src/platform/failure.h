#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace zentra {

/// The messages of the failure report, byte for byte as operators and
/// scripts watching the board's event log know them.
namespace message {
inline constexpr std::string_view kFileNotFound = "File not found";
inline constexpr std::string_view kPathNotFound = "Path not found";
inline constexpr std::string_view kBadFileNameOrNumber = "Bad file name or number";
inline constexpr std::string_view kBadFileName = "Bad file name";
inline constexpr std::string_view kAccessError = "Path/File access error";
inline constexpr std::string_view kPermissionDenied = "Permission denied";
inline constexpr std::string_view kTooManyFiles = "Too many files";
inline constexpr std::string_view kInputPastEnd = "Input past end of file";
inline constexpr std::string_view kDiskFull = "Disk full";
inline constexpr std::string_view kOverflow = "Overflow";
inline constexpr std::string_view kOutOfMemory = "Out of memory";
/// Ctrl+C at a reply or a key: shown behind what was typed, not as a report.
inline constexpr std::string_view kBreak = "*Break*";
}  // namespace message

/// The steps of a run that can fail. The failure report's address stands
/// for the step, so that the same message from two steps (the settings
/// file and the logon list both not found, say) still tells them apart.
enum class Step : unsigned char {
  /// Out of memory, which any step may run into.
  anywhere,
  /// Root's run taking the identity of the board directory's owner.
  takeIdentity,
  openSettings,
  readSettings,
  openLogonList,
  readLogonList,
  countCalls,
  sumCalls,
  openGraph,
  writeGraph,
  openEarlierList,
  readEarlierList,
  openWeek,
  writeWeek,
  readReply,
  readKey,
  openStoredSettings,
  writeStoredSettings,
};

/// The steps of one file: opening it, and reading or writing it.
struct FileSteps {
  Step opening = Step::anywhere;
  Step transfer = Step::anywhere;
};

/// The one way a run fails. Thrown where the condition is met and caught
/// only by the entry point, which prints the failure report.
class Failure : public std::exception {
 public:
  /// A break is the operator's Ctrl+C, which the entry point shows behind
  /// what was typed instead of as a report.
  enum class Kind { failure, operatorBreak };

  explicit Failure(std::string_view message, Step step = Step::anywhere, Kind kind = Kind::failure)
      : kind_(kind), step_(step), message_(message) {}
  /// A failure that says what it met, for the line on standard error that
  /// a cron job keeps: `subject` is what ran out, or what was read when
  /// there was no more; `reason` is the system's own text, empty when the
  /// system gave none.
  Failure(std::string_view message, Step step, std::string subject, std::string reason = {})
      : kind_(Kind::failure),
        step_(step),
        message_(message),
        subject_(std::move(subject)),
        reason_(std::move(reason)) {}
  /// A failure of the file `name`, as the system was asked for it (after
  /// the name mapping); the line on standard error gives it in full.
  static Failure ofFile(std::string_view message, Step step, std::string name,
                        std::string reason = {}) {
    Failure failure(message, step, std::move(name), std::move(reason));
    failure.subjectIsFile_ = true;
    return failure;
  }
  /// The operator's Ctrl+C at a reply or a key.
  static Failure operatorBreak() {
    return Failure(message::kBreak, Step::anywhere, Kind::operatorBreak);
  }

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  Kind kind() const { return kind_; }
  Step step() const { return step_; }
  /// True when the operator pressed Ctrl+C rather than a step failing.
  bool isBreak() const { return kind_ == Kind::operatorBreak; }
  const std::string& subject() const { return subject_; }
  /// True when the subject names a file.
  bool subjectIsFile() const { return subjectIsFile_; }
  const std::string& reason() const { return reason_; }

 private:
  Kind kind_;
  Step step_;
  bool subjectIsFile_ = false;
  std::string message_;
  std::string subject_;
  std::string reason_;
};

}  // namespace zentra
