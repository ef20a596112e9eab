#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "textio/output_channel.h"

namespace zentra {

/// A sink that appends to a string the test owns, for tests.
class RecordingSink : public ByteSink {
 public:
  explicit RecordingSink(std::string& target) : target_(target) {}
  void write(std::string_view bytes) override { target_.append(bytes); }

 private:
  std::string& target_;
};

/// A channel that records into `target`.
inline OutputChannel recordingChannel(OutputChannel::Kind kind, std::string& target) {
  return OutputChannel(kind, std::make_unique<RecordingSink>(target));
}

}  // namespace zentra
