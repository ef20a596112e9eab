/*
 * Feeds standard input, fetched in blocks and handed out byte by byte, to the piped key decoder
 * behind the Keyboard interface.
 */
#include "console/piped_keyboard.h"

#include "console/keys.h"
#include "platform/standard_streams.h"

namespace zentra {
namespace {

class PipeInput : public ByteInput {
 public:
  int read() override {
    if (position_ == limit_) {
      limit_ = readStandardInput(reinterpret_cast<char*>(buffer_), sizeof buffer_);
      position_ = 0;
      // Both indexes are 0 now, so another call asks the stream again.
      if (limit_ == 0)
        return -1;
    }
    // Unsigned bytes keep 0xFF apart from the -1 that means end of input.
    return buffer_[position_++];
  }
  // The time limit is ignored, so this may block as long as read() does.
  int readWithin(int /*milliseconds*/) override { return read(); }

 private:
  unsigned char buffer_[512];
  size_t position_ = 0;
  size_t limit_ = 0;
};

class PipeKeyboard : public Keyboard {
 public:
  bool isTerminal() const override { return false; }
  bool operatorWatches() const override { return false; }
  Key nextKey() override { return decodePipedKey(input_); }

 private:
  PipeInput input_;
};

}  // namespace

std::unique_ptr<Keyboard> pipedKeyboard() {
  return std::make_unique<PipeKeyboard>();
}

}  // namespace zentra
