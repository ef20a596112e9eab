#include <ansilove.h>

#include "view/ansi_art.h"
#include "view/png_picture.h"

namespace zentra::view {

namespace {

// The library's context, given back however the drawing ends. The library
// reads the input in place and frees only what it allocated itself.
class Context {
 public:
  Context() = default;
  ~Context() {
    context_.buffer = nullptr;
    context_.maplen = 0;
    ansilove_clean(&context_);
  }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ansilove_ctx* get() { return &context_; }
  std::string error() { return ansilove_error(&context_); }

 private:
  ansilove_ctx context_{};
};

}  // namespace

bool pngPicturesBuilt() {
  return true;
}

PngPicture drawPng(std::string_view ansiArt, int scale) {
  Context context;
  ansilove_options options{};
  if (ansilove_init(context.get(), &options) != 0) {
    return {.bytes = {}, .error = context.error()};
  }
  options.font = ANSILOVE_FONT_CP437;
  options.bits = 8;
  options.icecolors = true;
  options.columns = kPictureColumns;
  // The library counts no scaling as 0, and refuses 1.
  options.scale_factor = static_cast<uint8_t>(scale > 1 ? scale : 0);
  // The library only reads the input; its type is not const.
  context.get()->buffer = reinterpret_cast<uint8_t*>(const_cast<char*>(ansiArt.data()));
  context.get()->length = ansiArt.size();
  if (ansilove_ansi(context.get(), &options) != 0) {
    return {.bytes = {}, .error = context.error()};
  }
  const ansilove_png& png = context.get()->png;
  // The PNG library reports its own failures (an image taller than it
  // takes, no memory) on standard error and leaves the picture empty,
  // while the drawing library still returns as if all went well.
  if (png.buffer == nullptr || png.length <= 0) {
    return {.bytes = {}, .error = "the picture library could not draw it"};
  }
  return {.bytes = std::string(reinterpret_cast<const char*>(png.buffer), png.length), .error = {}};
}

}  // namespace zentra::view
