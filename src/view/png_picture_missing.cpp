/*
 * Answers for a build without PNG drawing: the query is false, and drawPng ignores its arguments
 * and returns only an error.
 */
#include "view/png_picture.h"

namespace zentra::view {

bool pngPicturesBuilt() {
  return false;
}

PngPicture drawPng(std::string_view, int) {
  return {.bytes = {},
          .error =
              "--png is not built into this zentra-view; write ANSI art with --ans and "
              "draw it with the ansilove command instead: zentra-view --ans -o graph.ans "
              "graph.asc, then ansilove -i graph.ans"};
}

}  // namespace zentra::view
