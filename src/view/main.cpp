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
#include "view/scratch_bytes.h"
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

// "-" is standard input, as for most commands; a file of that name can
// still be given as ./-.
bool fromInput(const ViewOptions& options) {
  return options.path == "-";
}

std::string inputName(const ViewOptions& options) {
  return fromInput(options) ? "standard input" : options.path;
}

/// Shows the display file on `screen` as it is read, until `goOn` says
/// no more; why it could not be read, or an empty text.
std::string showInput(const ViewOptions& options, ScreenEvents& screen,
                      const std::function<bool()>& goOn) {
  DisplayDecoder decoder(screen);
  const BlockTaker take = [&](std::string_view block) {
    decoder.take(block);
    return goOn();
  };
  const std::string error =
      fromInput(options) ? readStandardInputInBlocks(take) : readFileInBlocks(options.path, take);
  if (!error.empty()) {
    return "cannot read " + inputName(options) + ": " + error;
  }
  decoder.finish();
  return {};
}

bool toStandardOutput(const ViewOptions& options) {
  // "-" is standard output here, as it is standard input for the file read.
  return options.outputPath.empty() || options.outputPath == "-";
}

void writeToStandardOutput(std::string_view bytes) {
  std::string error;
  if (!writeStandardOutput(bytes, error)) {
    throw zentra::Failure(zentra::message::kAccessError, zentra::Step::anywhere, "the output",
                          error);
  }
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
// all, never over a disk device, and only once all of it is rendered.
zentra::OutputFile openOutputFile(const std::string& path, uint64_t length) {
  return zentra::OutputFile(path, {}, zentra::NameSpelling::system, zentra::FileUse::written, {},
                            length);
}

void deliver(const ViewOptions& options, ScratchBytes& rendered) {
  if (toStandardOutput(options)) {
    rendered.readBack(writeToStandardOutput);
    return;
  }
  zentra::OutputFile file = openOutputFile(options.outputPath, rendered.size());
  rendered.readBack([&](std::string_view block) { file.write(block); });
  file.close();
}

void deliver(const ViewOptions& options, std::string_view bytes) {
  if (toStandardOutput(options)) {
    writeToStandardOutput(bytes);
    return;
  }
  zentra::OutputFile file = openOutputFile(options.outputPath, bytes.size());
  file.write(bytes);
  file.close();
}

int viewText(const ViewOptions& options) {
  ScratchBytes rendered;
  std::string error;
  if (options.output == OutputKind::html) {
    HtmlWriter page(rendered, inputName(options));
    error = showInput(options, page, [] { return true; });
    page.finish();
  } else {
    TerminalWriter text(rendered, wantColours(options.colour));
    error = showInput(options, text, [] { return true; });
  }
  if (!error.empty()) {
    return fail(error);
  }
  deliver(options, rendered);
  return 0;
}

// What `art` refused, or why the input could not be read.
std::string showAsArt(const ViewOptions& options, AnsiArtWriter& art) {
  std::string error = showInput(options, art, [&] { return art.problem().empty(); });
  if (!error.empty()) {
    return error;
  }
  art.finish();
  return art.problem().empty() ? std::string()
                               : "cannot draw " + inputName(options) + ": " + art.problem();
}

int viewAnsiArt(const ViewOptions& options) {
  ScratchBytes rendered;
  AnsiArtWriter art(rendered);
  if (const std::string error = showAsArt(options, art); !error.empty()) {
    return fail(error);
  }
  deliver(options, rendered);
  return 0;
}

// The picture is drawn whole in memory, which bounds its lines.
int viewPng(const ViewOptions& options) {
  PngPicture picture;
  {
    StringBytes rendered;
    AnsiArtWriter art(rendered, maxPngLines(options.scale),
                      "a picture at --scale " + std::to_string(options.scale) + " holds");
    if (const std::string error = showAsArt(options, art); !error.empty()) {
      return fail(error);
    }
    picture = drawPng(rendered.bytes(), options.scale);
  }
  if (!picture.error.empty()) {
    return fail("cannot draw " + inputName(options) + ": " + picture.error);
  }
  deliver(options, picture.bytes);
  return 0;
}

int view(const ViewOptions& options) {
  // Said before anything is read: nothing the input holds could mend it.
  if (options.output == OutputKind::png && !pngPicturesBuilt()) {
    return fail(drawPng({}, options.scale).error);
  }
  switch (options.output) {
    case OutputKind::png:
      return viewPng(options);
    case OutputKind::ansiArt:
      return viewAnsiArt(options);
    case OutputKind::html:
    case OutputKind::terminal:
      return viewText(options);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words = commandLineArguments(argc, argv);
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const ParsedCommandLine parsed = parseCommandLine(arguments, systemHelpSwitch());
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
  // Only writing can fail this way; the rest says why as it goes.
  try {
    return view(parsed.options);
  } catch (const zentra::Failure& failure) {
    const std::string& reason = failure.reason().empty() ? failure.message() : failure.reason();
    return fail("cannot write " + failure.subject() + ": " + reason);
  }
}
