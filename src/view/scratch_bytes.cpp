/*
 * Gathers appended bytes in memory and moves them to the scratch file in blocks, so the file holds
 * the output's front and the buffer its tail.
 */
#include "view/scratch_bytes.h"

namespace zentra::view {

namespace {

constexpr size_t kBlock = 1 << 16;

}  // namespace

void ScratchBytes::append(std::string_view bytes) {
  buffer_ += bytes;
  size_ += bytes.size();
  if (buffer_.size() >= kBlock) {
    flush();
  }
}

void ScratchBytes::flush() {
  file_.write(buffer_);
  buffer_.clear();
}

void ScratchBytes::cutTo(uint64_t size) {
  // With 66000 bytes in the file and 4000 buffered, a cut to 67000 keeps 1000 in the buffer; a cut
  // to 5000 empties it and shortens the file.
  const uint64_t inFile = size_ - buffer_.size();
  if (size >= inFile) {
    buffer_.resize(size - inFile);
  } else {
    buffer_.clear();
    file_.cutTo(size);
  }
  size_ = size;
}

void ScratchBytes::readBack(const std::function<void(std::string_view)>& take) {
  flush();
  file_.readAll(take);
}

}  // namespace zentra::view
