#pragma once

#include <windows.h>

#include <optional>

#include "platform/keyboard.h"

namespace zentra {

/// The key that one console input record stands for, or nothing for a
/// record that is no key press: a key let go, Shift, Ctrl or Alt alone, the
/// second half of a character beyond the basic plane, mouse, focus and size
/// events. The editing keys come as virtual-key codes, characters as UTF-16
/// and become their code page 437 byte, as at a UTF-8 terminal.
std::optional<Key> decodeConsoleKey(const INPUT_RECORD& record);

}  // namespace zentra
