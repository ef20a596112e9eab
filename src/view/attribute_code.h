#pragma once

#include "view/attribute.h"

namespace zentra::view {

/// What the character after a 0x01 byte asks of the screen.
enum class CodeEffect {
  attributeChanged,
  clearScreen,
  unknown,
};

/// Applies the attribute code character `code` (either case) to `attribute`.
/// "n" resets to light grey on black, "h" sets high intensity, a colour
/// letter sets the foreground and a digit 0-7 the background; "l" asks for
/// a clear screen and leaves `attribute` alone, as does an unknown code.
CodeEffect applyAttributeCode(char code, Attribute& attribute);

}  // namespace zentra::view
