#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zentra::view {

/// Where a renderer puts its bytes as it makes them: a string, or for a
/// display of any size, the scratch file (see scratch_bytes.h).
class OutputBytes {
 public:
  virtual ~OutputBytes() = default;
  virtual void append(std::string_view bytes) = 0;
  /// How many bytes are held.
  virtual uint64_t size() const = 0;
  /// Drops every byte after the first `size`, as a clear screen asks.
  virtual void cutTo(uint64_t size) = 0;
};

/// Bytes kept in memory.
class StringBytes : public OutputBytes {
 public:
  void append(std::string_view bytes) override { bytes_ += bytes; }
  uint64_t size() const override { return bytes_.size(); }
  void cutTo(uint64_t size) override { bytes_.resize(size); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace zentra::view
