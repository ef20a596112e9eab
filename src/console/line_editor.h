#pragma once

#include <string>

namespace zentra {

class Keyboard;
class OutputChannel;

/// Reads one reply at a terminal, redrawing it in place as it is edited:
/// characters overwrite (or insert, after Ins), Backspace and Del delete,
/// Left, Right, Home and End move, Esc clears, Enter ends the reply and the
/// line; Ctrl+Z stops the program, and the reply is drawn again on a row of
/// its own when it goes on. Call it in raw mode. Throws "*Break*" for
/// Ctrl+C, with the cursor behind the reply, and "Input past end of file"
/// when the terminal goes.
std::string editReply(OutputChannel& console, Keyboard& keyboard);

}  // namespace zentra
