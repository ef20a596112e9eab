#pragma once

#include <string>

namespace zentra {

class Failure;
class OutputChannel;

/// "<message> in module ZENTRA2  at address SSSS:OOOO". The address is a
/// fixed stand-in for the step that failed, derived from the message so
/// that it is the same every run.
std::string failureReportLine(const Failure& failure);

/// Writes the report, on a line of its own, to the console channel.
void reportFailure(OutputChannel& console, const Failure& failure);

}  // namespace zentra
