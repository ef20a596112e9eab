#include "platform/manual_page.h"

namespace zentra {

// The zip holds the manual as a page for the browser, beside the program.
std::string_view manualPageLocation() {
  return "zentra.html, beside zentra.exe";
}

}  // namespace zentra
