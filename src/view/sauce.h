#pragma once

#include <cstdint>
#include <string>

namespace zentra::view {

/// What an art viewer learns of a text picture from its SAUCE record.
struct SauceFields {
  std::string title;
  /// The picture's bytes before the end-of-file mark and the record.
  std::uint32_t fileSize = 0;
  std::uint16_t columns = 0;
  std::uint16_t lines = 0;
  /// Blink stands for a bright background in this picture.
  bool iceColours = false;
  std::string font;
};

/// The 128-byte SAUCE record of a character-mode ANSI picture: "SAUCE00",
/// the title in 35 blank-padded bytes, author, group and date left blank,
/// the numbers little-endian, the iCE flag as bit 0 of the flags and the
/// font name NUL-padded to 22 bytes. Texts too long for a field are cut.
/// It goes last in the file, right after the end-of-file mark 0x1A.
std::string sauceRecord(const SauceFields& fields);

}  // namespace zentra::view
