#pragma once

#include <string>

namespace zentra {

class Failure;
class Keyboard;
class OutputChannel;

/// "<message> in module ZENTRA2  at address SSSS:OOOO". The address is a
/// fixed stand-in for the step that failed, derived from the message so
/// that it is the same every run.
std::string failureReportLine(const Failure& failure);

/// Writes the report, on a line of its own, to the console channel; for
/// Ctrl+C, "*Break*" behind what was typed. Files are closed by then. When
/// an operator watches, it then holds the screen until a key is pressed:
/// "Hit any key to return to system", a moment's pause, keys typed ahead
/// dropped, and one key waited for without echo.
void reportFailure(OutputChannel& console, const Failure& failure, Keyboard& keyboard);

}  // namespace zentra
