/*
 * Answers for a build without the picture library: no picture is drawn, and drawPng's error names
 * the --html and --ans outputs instead.
 */
#include "view/png_picture.h"

namespace zentra::view {

bool pngPicturesBuilt() {
  return false;
}

PngPicture drawPng(std::string_view, int) {
  return {.bytes = {},
          .error =
              "--png is not built into this zentra-view; write an HTML page with --html "
              "or ANSI art with --ans instead: zentra-view --html -o graph.html graph.asc"};
}

}  // namespace zentra::view
