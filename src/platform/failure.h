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

/// The one way a run fails. Thrown where the condition is met and caught
/// only by the entry point, which prints the failure report.
class Failure : public std::exception {
 public:
  /// A break is the operator's Ctrl+C, which the entry point shows behind
  /// what was typed instead of as a report.
  enum class Kind { failure, operatorBreak };

  explicit Failure(std::string_view message, Kind kind = Kind::failure)
      : kind_(kind), message_(message) {}
  /// A failure that says what it met, for the line on standard error that
  /// a cron job keeps: `subject` is the file as the system was asked for it
  /// (after the name mapping), or what ran out; `reason` is the system's
  /// own text, empty when the system gave none.
  Failure(std::string_view message, std::string subject, std::string reason = {})
      : kind_(Kind::failure),
        message_(message),
        subject_(std::move(subject)),
        reason_(std::move(reason)) {}
  /// The operator's Ctrl+C at a reply or a key.
  static Failure operatorBreak() { return Failure(message::kBreak, Kind::operatorBreak); }

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  Kind kind() const { return kind_; }
  /// True when the operator pressed Ctrl+C rather than a step failing.
  bool isBreak() const { return kind_ == Kind::operatorBreak; }
  const std::string& subject() const { return subject_; }
  const std::string& reason() const { return reason_; }

 private:
  Kind kind_;
  std::string message_;
  std::string subject_;
  std::string reason_;
};

}  // namespace zentra
