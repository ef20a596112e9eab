// Preloaded into zentra-view by its program test: the PNG library fails as
// it does on a picture taller than it takes, saying so on standard error
// and handing back no picture, while the drawing library that called it
// still reports success.

#include <cstdio>

extern "C" void* gdImagePngPtr(void* /*image*/, int* size) {
  std::fputs("libpng warning: Image height exceeds user limit in IHDR\n", stderr);
  *size = 0;
  return nullptr;
}
