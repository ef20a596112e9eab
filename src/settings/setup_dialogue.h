#pragma once

#include <cstddef>

namespace zentra {

class Keyboard;
class OutputChannel;

/// How many colour questions the dialogue asks, one for each half of a
/// colour pair it sets.
extern const size_t kColourQuestionCount;

/// Set-up mode: asks for the LOGS directory, the graph file and the
/// fourteen colours, each with its default, and stores the answers in
/// zentra.dat. Nothing is stored unless every question is answered.
void runSetup(OutputChannel& console, Keyboard& keyboard);

}  // namespace zentra
