#include "textio/failure_report.h"

#include <cstdio>

#include "textio/failure.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

constexpr unsigned kCodeSegment = 0x1A2F;

unsigned offsetFor(const std::string& message) {
  unsigned sum = 0;
  for (unsigned char c : message)
    sum = (sum * 31 + c) & 0xFFFF;
  return sum;
}

}  // namespace

std::string failureReportLine(const Failure& failure) {
  char address[16];
  std::snprintf(address, sizeof address, "%04X:%04X", kCodeSegment, offsetFor(failure.message()));
  return failure.message() + " in module ZENTRA2  at address " + address;
}

void reportFailure(OutputChannel& console, const Failure& failure) {
  console.endLine();
  console.writeRaw(failureReportLine(failure));
  console.endLine();
}

}  // namespace zentra
