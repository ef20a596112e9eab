#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zentra {

class Keyboard;
class OutputChannel;

/// The longest reply the console takes; a key past it rings the bell.
inline constexpr size_t kMaxReplyLength = 255;

/// What a failure names when the keys run out: on a terminal or a pipe,
/// they come from standard input.
inline constexpr char kStandardInput[] = "standard input";

/// Shows `prompt`, and "? " after it when `questionMark` is set, reads one
/// reply line and returns it formed as an item. An ill-formed reply (a
/// comma outside double quotes, or anything but blanks after the closing
/// quote) brings "Redo from start" and the prompt again, as often as it
/// takes. Throws "*Break*" for Ctrl+C at a terminal and "Input past end of
/// file" when piped input ends.
std::string askItem(OutputChannel& console, Keyboard& keyboard, std::string_view prompt,
                    bool questionMark);

/// Waits for one key that produces a character and returns that byte as a
/// one-character text, showing nothing. Other keys are passed over.
std::string readKey(Keyboard& keyboard);

/// Whether a reply may take the character `byte`. A reply that could not
/// be read back from the settings file as it was typed is refused here,
/// with the bell, like a character the code page lacks: 0x1A, which ends a
/// text file for good.
bool replyTakes(unsigned char byte);

/// Whether `line` holds one item and nothing else.
bool isWellFormedReply(std::string_view line);

}  // namespace zentra
