#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zentra {

/// The Unicode character that code page 437 shows for `byte`.
char32_t cp437ToUnicode(unsigned char byte);

/// The code page 437 byte that shows `code`, if there is one. Bytes below
/// 0x20 are found through their pictures (U+263A gives 0x01).
std::optional<unsigned char> unicodeToCp437(char32_t code);

/// One character at the start of UTF-8 text.
struct Utf8Character {
  char32_t code;
  /// How many bytes it takes; 0 when they are not well-formed UTF-8
  /// (overlong forms, surrogates and values past U+10FFFF included).
  size_t length;
};

/// The character that `bytes`, which must not be empty, starts with.
Utf8Character firstUtf8Character(std::string_view bytes);

/// Appends the UTF-8 form of `code` to `out`. Every glyph of the code page
/// lies below U+10000, so `code` must too.
void appendUtf8(std::string& out, char32_t code);

/// `text` in UTF-8: bytes below 0x80 as they are, the others as the
/// letters and signs the code page has for them (0x94 as ö).
std::string utf8FromCp437Text(std::string_view text);

/// UTF-8 `text` in code page 437, for a reader that takes that code page
/// (a Windows console's log or pipe): ASCII as it is, each other
/// character as the byte that shows it, and one the code page lacks, or
/// shows only in its control range, or a byte that is no UTF-8, as \xHH
/// of each of its bytes, so that nothing is lost and nothing drives a
/// terminal; but "…" (U+2026), which stands for what a shortened name
/// leaves out, as "...".
std::string cp437TextFromUtf8(std::string_view text);

/// Appends the UTF-8 form of the glyph of `byte` to `out`.
void appendGlyph(std::string& out, unsigned char byte);

/// Appends `bytes` as a terminal shows them: TAB, CR and LF act as
/// controls, every other byte is drawn as its glyph, BEL as a bullet: a
/// bell in a logon list is text, and only the program rings.
void appendTerminalText(std::string& out, std::string_view bytes);

}  // namespace zentra
