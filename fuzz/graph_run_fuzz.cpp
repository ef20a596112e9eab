// A whole graph run over an arbitrary settings file and logon list, on a
// fixed date, in a scratch directory: it writes a whole graph or ends
// with one of the failure messages, and never touches a file it was not
// told to write.
//
// Input: the settings file, a NUL byte, the logon list. Settings that would
// send the run outside the scratch directory are not run: a fuzzer must not
// read devices or write over the machine's files.

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "app/program.h"
#include "fuzz_support.h"
#include "graph/graph_writer.h"
#include "platform/failure.h"
#include "platform/file_names.h"
#include "settings/settings_file.h"
#include "testing/fixed_clock.h"
#include "testing/no_keyboard.h"
#include "testing/recording_console.h"
#include "testing/string_source.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kListName = "logs/031495.lol";  // 14 March 1995
constexpr std::string_view kOldGraph = "graph from an earlier run\r\n";

fs::path gScratch;
fs::path gHome;

void check(bool condition, const char* what) {
  fuzz_support::check("graph run", condition, what);
}

using fuzz_support::contents;

void put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// True when the board name maps to a path below the working directory.
bool staysInside(std::string_view boardName) {
  if (boardName.size() >= 2 && boardName[1] == ':' &&
      ((boardName[0] >= 'A' && boardName[0] <= 'Z') ||
       (boardName[0] >= 'a' && boardName[0] <= 'z')))
    boardName.remove_prefix(2);
  if (boardName.find('\0') != std::string_view::npos)
    return false;
  std::string path(boardName);
  for (char& c : path) {
    if (c == '\\')
      c = '/';
  }
  if (!path.empty() && path[0] == '/')
    return false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos)
      slash = path.size();
    if (path.compare(start, slash - start, "..") == 0 && slash - start == 2)
      return false;
    start = slash + 1;
  }
  return true;
}

/// The names the run will use, read as the program reads them; settings
/// that do not read end the run before it opens anything else.
bool settingsAreConfined(const std::string& settings, std::string& outputName,
                         zentra::NameSpelling& spelling) {
  zentra::Settings names;
  try {
    names = zentra::parseSettings(zentra::stringSource(settings));
  } catch (const zentra::Failure&) {
    return true;
  }
  outputName = names.outputPath;
  spelling = names.names;
  // This system has no drives: the list lies under the LOGS path alone.
  std::string list = names.logsPath + "\\031495.lol";
  return staysInside(list) && staysInside(outputName);
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

/// The message of the failure report that ends `console`, or "" if the
/// console does not end with one.
std::string reportedMessage(std::string_view console) {
  constexpr std::string_view kTail = " in module ZENTRA2  at address ";
  if (console.size() < 2 || console.substr(console.size() - 2) != "\r\n")
    return {};
  console.remove_suffix(2);
  size_t lineStart = console.rfind("\r\n");
  if (lineStart == std::string_view::npos)
    return {};
  std::string_view line = console.substr(lineStart + 2);
  size_t tail = line.rfind(kTail);
  if (tail == std::string_view::npos)
    return {};
  std::string_view address = line.substr(tail + kTail.size());
  if (address.size() != 9 || address[4] != ':')
    return {};
  for (size_t i = 0; i < 9; ++i) {
    if (i != 4 && !isHex(address[i]))
      return {};
  }
  return std::string(line.substr(0, tail));
}

bool isKnownMessage(std::string_view text) {
  using namespace zentra::message;
  for (std::string_view known :
       {kFileNotFound, kPathNotFound, kBadFileNameOrNumber, kBadFileName, kAccessError,
        kPermissionDenied, kTooManyFiles, kInputPastEnd, kDiskFull, kOverflow, kOutOfMemory}) {
    if (text == known)
      return true;
  }
  return false;
}

bool isWholeGraph(std::string_view graph) {
  size_t lines = 0;
  for (size_t i = 0; i < graph.size(); ++i) {
    if (graph[i] == '\r') {
      if (i + 1 == graph.size() || graph[i + 1] != '\n')
        return false;
      ++lines;
      ++i;
    } else if (graph[i] == '\n') {
      return false;
    }
  }
  return lines == zentra::kGraphLineCount && graph.size() >= 2 &&
         graph.substr(graph.size() - 2) == "\r\n";
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gHome = fs::current_path();
  gScratch = fuzz_support::scratchBoard("graph run");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string settings(input.substr(0, split));
  const std::string list(split == std::string_view::npos ? std::string_view()
                                                         : input.substr(split + 1));
  std::string outputName;
  zentra::NameSpelling spelling = zentra::NameSpelling::board;
  if (!settingsAreConfined(settings, outputName, spelling))
    return 0;

  fs::remove_all(gScratch);
  fs::create_directories(gScratch / "logs");
  put(gScratch / "zentra.dat", settings);
  put(gScratch / kListName, list);
  put(gScratch / "graph.asc", kOldGraph);
  check(chdir(gScratch.c_str()) == 0, "cannot enter the scratch directory");

  zentra::RecordingConsole console;
  zentra::FixedClock clock(zentra::CalendarDate{3, 15, 1995});
  const int status = zentra::runProgram({"/"}, console, clock);
  const std::string message = reportedMessage(console.bytes());
  const fs::path output =
      outputName.empty() ? fs::path() : fs::path(zentra::hostPath(outputName, spelling));

  if (status == 0) {
    check(message.empty(), "a failure report and a normal end");
    check(isWholeGraph(contents(output)), "the graph file is not the graph's lines");
  } else {
    check(status == 1, "an exit status other than 0 or 1");
    check(isKnownMessage(message), "the run did not end with a known failure report");
    if (message == zentra::message::kInputPastEnd || message == zentra::message::kOverflow)
      check(contents("graph.asc") == kOldGraph,
            "the old graph changed before the graph was opened");
  }
  if (!sameFile(output, "zentra.dat"))
    check(contents("zentra.dat") == settings, "the settings file changed");
  if (!sameFile(output, kListName))
    check(contents(std::string(kListName)) == list, "the logon list changed");

  check(chdir(gHome.c_str()) == 0, "cannot leave the scratch directory");
  return 0;
}
