/*
 * Passes input to the caller block by block and forwards the other stream calls to the platform
 * layer. Files and standard input share one read loop, and errors come back as text, empty for
 * success.
 */
#include "view/view_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/failure.h"
#include "platform/files_utf8.h"
#include "platform/standard_streams.h"
#include "textio/file_rules.h"

namespace zentra::view {

namespace {

std::string readToEnd(std::FILE* file, const BlockTaker& take) {
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // A taker that wants no more ends the reading without an error, just as the end of the file
    // does.
    if (!take(std::string_view(buffer, got)))
      return {};
  }
  return std::ferror(file) ? std::strerror(errno) : std::string();
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return utf8Arguments(argc, argv);
}

std::string readFileInBlocks(const std::string& path, const BlockTaker& take) {
  try {
    // Checked before the file is opened; a refusal is thrown, and is turned into the returned
    // reason here.
    checkOthersCannotChange(path, FileUse::read, Step::anywhere);
  } catch (const Failure& refused) {
    return refused.reason();
  }
  std::FILE* file = openUtf8ForReading(path);
  if (file == nullptr) {
    return std::strerror(errno);
  }
  std::string error = readToEnd(file, take);
  std::fclose(file);
  return error;
}

std::string readStandardInputInBlocks(const BlockTaker& take) {
  takeStandardInputAsBytes();
  return readToEnd(stdin, take);
}

std::string_view systemHelpSwitch() {
  // The qualifier is needed: without it the name would find this function itself and recurse
  // without end.
  return zentra::systemHelpSwitch();
}

bool standardOutputIsTerminal() {
  return standardOutputIsConsole();
}

bool writeStandardOutput(std::string_view bytes, std::string& error) {
  return zentra::writeStandardOutput(bytes, error);
}

void writeStandardErrorLine(std::string_view line) {
  zentra::writeStandardErrorLine(line);
}

}  // namespace zentra::view
