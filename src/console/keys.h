#pragma once

#include "platform/keyboard.h"

namespace zentra {

/// How long the bytes of one key's escape sequence may lie apart: longer
/// than any terminal takes, shorter than a person pressing Esc and then
/// another key.
inline constexpr int kSequenceWaitMs = 100;

/// Decodes one key typed at a UTF-8 terminal in raw mode: the editing
/// keys' escape sequences, Esc alone, Ctrl+C, Ctrl+Z, and characters, which
/// become their code page 437 byte.
Key decodeTerminalKey(ByteInput& input);

/// One key of piped input: every byte is a character, except that CR is
/// Enter and LF and NUL are passed over. No editing keys.
Key decodePipedKey(ByteInput& input);

}  // namespace zentra
