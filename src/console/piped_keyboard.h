#pragma once

#include <memory>

#include "platform/keyboard.h"

namespace zentra {

/// The keyboard of a standard input that is a pipe or a file: its bytes,
/// by the piped rules of decodePipedKey, read in blocks, since nothing else
/// reads standard input.
std::unique_ptr<Keyboard> pipedKeyboard();

}  // namespace zentra
