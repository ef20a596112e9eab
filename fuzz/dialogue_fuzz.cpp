// The set-up dialogue over arbitrary input bytes, in a scratch directory:
// it stores a settings file whose every value reads back as it was
// written, or it ends with a failure report (or "*Break*") and leaves the
// older settings file as it was.
//
// Input: byte 0 picks how the keys arrive (bit 0: a terminal, decoded with
// its editing keys and escape sequences, else a pipe; bit 1: an operator
// watching, so a failure waits for a key); the rest are the bytes typed.

#include <unistd.h>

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
#include "console/keys.h"
#include "fuzz_support.h"
#include "platform/failure.h"
#include "platform/keyboard.h"
#include "settings/settings_file.h"
#include "testing/fixed_clock.h"
#include "testing/recording_console.h"
#include "testing/sample_settings.h"
#include "testing/string_source.h"
#include "textio/item_reader.h"

namespace fs = std::filesystem;

namespace {

fs::path gScratch;
fs::path gHome;
// The settings file the dialogue finds, which a failed one leaves as it was.
std::string gOldSettings;

void check(bool condition, const char* what) {
  fuzz_support::check("dialogue", condition, what);
}

using fuzz_support::contents;

class TypedBytes : public zentra::ByteInput {
 public:
  explicit TypedBytes(std::string_view bytes) : bytes_(bytes) {}
  int read() override {
    if (at_ == bytes_.size())
      return -1;
    return static_cast<unsigned char>(bytes_[at_++]);
  }
  // A sequence's bytes arrive together; after the last one nothing comes.
  int readWithin(int) override { return read(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

class TypedKeyboard : public zentra::Keyboard {
 public:
  TypedKeyboard(std::string_view bytes, bool terminal, bool watched)
      : input_(bytes), terminal_(terminal), watched_(watched) {}
  bool isTerminal() const override { return terminal_; }
  bool operatorWatches() const override { return watched_; }
  zentra::Key nextKey() override {
    return terminal_ ? zentra::decodeTerminalKey(input_) : zentra::decodePipedKey(input_);
  }
  void enterRawMode() override { ++depth_; }
  void leaveRawMode() override {
    check(depth_ > 0, "raw mode left more often than entered");
    --depth_;
  }
  int depth() const { return depth_; }

 private:
  TypedBytes input_;
  bool terminal_;
  bool watched_;
  int depth_ = 0;
};

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

/// The message of the report at the end of the console, "*Break*" for a
/// break, or "" when there is neither.
std::string endingFailure(std::string_view console, bool watched) {
  if (watched) {
    // The report is followed by the request for a key and a line end.
    constexpr std::string_view kHold = "\r\nHit any key to return to system\r\n";
    if (!endsWith(console, kHold))
      return {};
    console.remove_suffix(kHold.size());
  }
  if (!endsWith(console, "\r\n"))
    return {};
  console.remove_suffix(2);
  if (endsWith(console, zentra::message::kBreak))
    return std::string(zentra::message::kBreak);
  size_t lineStart = console.rfind("\r\n");
  if (lineStart == std::string_view::npos)
    return {};
  std::string_view line = console.substr(lineStart + 2);
  constexpr std::string_view kTail = " in module ZENTRA2  at address ";
  size_t tail = line.find(kTail);
  if (tail == std::string_view::npos || line.size() != tail + kTail.size() + 9)
    return {};
  return std::string(line.substr(0, tail));
}

/// Reads the stored file as a graph run would and writes the values back
/// in their stored form: a file that reads back as written gives itself.
void checkReadsBack(const std::string& stored) {
  check(stored.find('\x1a') == std::string::npos, "a reply stored the end-of-file byte");
  zentra::TextItemReader reader = zentra::settingsItems(zentra::stringSource(stored));
  std::string again;
  for (size_t k = 0; k < zentra::kSettingsItemCount; ++k) {
    std::string value;
    try {
      value = reader.readItem();
    } catch (const zentra::Failure&) {
      check(false, "the stored file holds too few values");
    }
    again += zentra::storedForm(value) + "\r\n";
  }
  check(again == stored, "a stored value does not read back as it was written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gHome = fs::current_path();
  gScratch = fuzz_support::scratchBoard("dialogue");
  gOldSettings = zentra::sampleSettingsFile();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1)
    return 0;
  const bool terminal = data[0] & 1;
  const bool watched = data[0] & 2;
  const std::string_view typed(reinterpret_cast<const char*>(data) + 1, size - 1);

  fs::remove_all(gScratch);
  fs::create_directories(gScratch);
  std::ofstream(gScratch / "zentra.dat", std::ios::binary) << gOldSettings;
  check(chdir(gScratch.c_str()) == 0, "cannot enter the scratch directory");

  zentra::RecordingConsole console;
  zentra::FixedClock clock(zentra::CalendarDate{3, 15, 1995});
  TypedKeyboard keyboard(typed, terminal, watched);
  const int status = zentra::runProgram({}, console, clock, keyboard);
  const std::string stored = contents("zentra.dat");

  check(keyboard.depth() == 0, "raw mode still on after the run");
  if (status == 0) {
    check(console.bytes().find("Data recorded in zentra.dat\r\n") != std::string::npos,
          "a normal end without the closing lines");
    checkReadsBack(stored);
  } else {
    check(status == 1, "an exit status other than 0 or 1");
    std::string failure = endingFailure(console.bytes(), watched);
    check(failure == zentra::message::kInputPastEnd || failure == zentra::message::kBreak,
          "the run did not end with a break or the end-of-input report");
    check(failure != zentra::message::kBreak || terminal, "a break from a pipe");
    check(stored == gOldSettings, "a failed dialogue changed the settings file");
  }
  check(chdir(gHome.c_str()) == 0, "cannot leave the scratch directory");
  return 0;
}
