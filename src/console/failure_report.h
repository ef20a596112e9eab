#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zentra {

class Failure;
class Keyboard;
class OutputChannel;

/// "<message> in module ZENTRA2  at address SSSS:OOOO". The address is a
/// fixed stand-in for the step that failed: each step has its own, the
/// same every run.
std::string failureReportLine(const Failure& failure);

/// "zentra: <message>: <subject> (<reason>)", the line standard error gets,
/// since cron jobs and events often drop standard output and the report
/// there names no file. A file is named in full, joined to `directory`,
/// the working directory, when its name is relative (see fullName). Without
/// a subject or a reason, that part is left out. The subject is shown as
/// shortenedName of it, with control characters, DEL and bytes that are
/// not UTF-8 written as \xHH: a name comes from the settings, and must not
/// drive a terminal. UTF-8 text, which the platform's writer of standard
/// error hands on as its stream takes it.
std::string failureErrorLine(const Failure& failure, std::string_view directory);

/// A name longer than kShownNameBytes as its first and last
/// kShownNameBytes / 2 bytes, each cut moved inward to a whole UTF-8
/// character, with "…" (U+2026) between, so that the end of a long path,
/// the file's own name, stays in sight; a shorter name as it is. A byte
/// that is not UTF-8 counts as a character of its own.
std::string shortenedName(std::string_view name);

inline constexpr size_t kShownNameBytes = 200;

/// Writes the report, on a line of its own, to the console channel, and
/// failureErrorLine to standard error; for Ctrl+C, only "*Break*" behind
/// what was typed, as the operator who pressed it is there to see it.
/// Files are closed by then. When an operator watches, it then holds the
/// screen until a key is pressed: "Hit any key to return to system", a
/// moment's pause, keys typed ahead dropped, and one key waited for
/// without echo; Ctrl+C counts as that key. With `holdMs`, the screen is
/// held that long at most from the moment the request shows, so that no
/// one need be there; without it, for as long as it takes.
void reportFailure(OutputChannel& console, const Failure& failure, Keyboard& keyboard,
                   std::optional<int> holdMs);

}  // namespace zentra
