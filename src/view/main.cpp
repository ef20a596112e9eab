// zentra-view: shows a display file the way a caller of the board sees it,
// on the terminal, as an HTML page, as ANSI art or as a PNG picture.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "textio/board_files.h"
#include "textio/file_rules.h"

#include "view/ansi_art.h"
#include "view/command_line.h"
#include "view/decoder.h"
#include "view/html_renderer.h"
#include "view/png_picture.h"
#include "view/terminal_renderer.h"
#include "view/view_io.h"

namespace {

using namespace zentra::view;

int fail(const std::string& message) {
  writeStandardErrorLine("zentra-view: " + message);
  return 1;
}

bool wantColours(ColourChoice choice) {
  return choice == ColourChoice::always ||
         (choice == ColourChoice::automatic && standardOutputIsTerminal());
}

// The bytes the options ask for, or in `error` why there are none.
std::string render(const ViewOptions& options, const Display& display, const std::string& name,
                   std::string& error) {
  if (options.output == OutputKind::html) {
    return renderHtml(display, name);
  }
  if (options.output == OutputKind::terminal) {
    return renderForTerminal(display, wantColours(options.colour));
  }
  if (const std::string problem = pictureProblem(display); !problem.empty()) {
    error = "cannot draw " + name + ": " + problem;
    return {};
  }
  const std::string art = renderAnsiArt(display);
  if (options.output == OutputKind::ansiArt) {
    return art;
  }
  PngPicture picture = drawPng(art, options.scale);
  if (!picture.error.empty()) {
    error = "cannot draw " + name + ": " + picture.error;
  }
  return std::move(picture.bytes);
}

bool toStandardOutput(const ViewOptions& options) {
  return options.outputPath.empty() || options.outputPath == "-";
}

// Run by root, the viewer works as whoever owns the directory it writes
// in, as the night does in the board's; empty when it touches no file.
std::string directoryWorkedIn(const ViewOptions& options) {
  const std::string& named = toStandardOutput(options) ? options.path : options.outputPath;
  if (named == "-") {
    return {};
  }
  const std::filesystem::path parent = std::filesystem::path(named).parent_path();
  return parent.empty() ? "." : parent.string();
}

// Written as the graph is: whole, in the older file's place, or not at
// all, and never over a disk device.
void writeOutputFile(const std::string& path, std::string_view bytes) {
  zentra::OutputFile file(path, {}, zentra::NameSpelling::system);
  file.write(bytes);
  file.close();
}

int view(const ViewOptions& options) {
  // Said before anything is read: nothing the input holds could mend it.
  if (options.output == OutputKind::png && !pngPicturesBuilt()) {
    return fail(drawPng({}, options.scale).error);
  }
  // "-" is standard input, as for most commands; a file of that name can
  // still be given as ./-.
  const bool fromInput = options.path == "-";
  const std::string name = fromInput ? "standard input" : options.path;
  const FileBytes file = fromInput ? readStandardInput() : readWholeFile(options.path);
  if (!file.error.empty()) {
    return fail("cannot read " + name + ": " + file.error);
  }
  std::string error;
  const std::string output = render(options, decodeDisplay(file.bytes), name, error);
  if (!error.empty()) {
    return fail(error);
  }
  // "-" is standard output here, as it is standard input for the file read.
  if (toStandardOutput(options)) {
    return writeStandardOutput(output, error) ? 0 : fail("cannot write the output: " + error);
  }
  writeOutputFile(options.outputPath, output);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words = commandLineArguments(argc, argv);
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.error.empty()) {
    fail(parsed.error);
    writeStandardErrorLine("Try 'zentra-view --help' for more information.");
    return 1;
  }
  if (parsed.options.help || parsed.options.version) {
    std::string error;
    const std::string text = parsed.options.help ? usageText(pngPicturesBuilt()) : versionText();
    return writeStandardOutput(text, error) ? 0 : 1;
  }
  if (const std::string directory = directoryWorkedIn(parsed.options); !directory.empty()) {
    try {
      zentra::actAsOwnerOf(directory);
    } catch (const zentra::Failure& failure) {
      return fail(failure.subject() + ": " + failure.reason());
    }
  }
  // Only writing a file can fail this way; the rest says why as it goes.
  try {
    return view(parsed.options);
  } catch (const zentra::Failure& failure) {
    const std::string& reason = failure.reason().empty() ? failure.message() : failure.reason();
    return fail("cannot write " + failure.subject() + ": " + reason);
  }
}
