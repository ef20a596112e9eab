// zentra-view: shows a display file the way a caller of the board sees it,
// on the terminal or as an HTML page.

#include <string>
#include <string_view>
#include <vector>

#include "view/command_line.h"
#include "view/decoder.h"
#include "view/html_renderer.h"
#include "view/terminal_renderer.h"
#include "view/view_io.h"

namespace {

using namespace zentra::view;

int fail(const std::string& message) {
  writeStandardError("zentra-view: " + message + "\n");
  return 1;
}

bool wantColours(ColourChoice choice) {
  return choice == ColourChoice::always ||
         (choice == ColourChoice::automatic && standardOutputIsTerminal());
}

int view(const ViewOptions& options) {
  // "-" is standard input, as for most commands; a file of that name can
  // still be given as ./-.
  const bool fromInput = options.path == "-";
  const std::string name = fromInput ? "standard input" : options.path;
  const FileBytes file = fromInput ? readStandardInput() : readWholeFile(options.path);
  if (!file.error.empty()) {
    return fail("cannot read " + name + ": " + file.error);
  }
  const Display display = decodeDisplay(file.bytes);
  const std::string page = options.html ? renderHtml(display, name)
                                        : renderForTerminal(display, wantColours(options.colour));
  std::string error;
  if (!writeStandardOutput(page, error)) {
    return fail("cannot write the output: " + error);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const ParsedCommandLine parsed = parseCommandLine(arguments);
  if (!parsed.error.empty()) {
    return fail(parsed.error + "\nTry 'zentra-view --help' for more information.");
  }
  if (parsed.options.help || parsed.options.version) {
    std::string error;
    const std::string text = parsed.options.help ? usageText() : versionText();
    return writeStandardOutput(text, error) ? 0 : 1;
  }
  return view(parsed.options);
}
