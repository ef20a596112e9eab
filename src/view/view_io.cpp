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

FileBytes readToEnd(std::FILE* file) {
  FileBytes result;
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    result.bytes.append(buffer, got);
  if (std::ferror(file))
    result.error = std::strerror(errno);
  return result;
}

}  // namespace

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return utf8Arguments(argc, argv);
}

FileBytes readWholeFile(const std::string& path) {
  try {
    checkOthersCannotChange(path, FileUse::read, Step::anywhere);
  } catch (const Failure& refused) {
    return {.bytes = {}, .error = refused.reason()};
  }
  std::FILE* file = openUtf8ForReading(path);
  if (file == nullptr) {
    return {.bytes = {}, .error = std::strerror(errno)};
  }
  FileBytes result = readToEnd(file);
  std::fclose(file);
  return result;
}

FileBytes readStandardInput() {
  takeStandardInputAsBytes();
  return readToEnd(stdin);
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
