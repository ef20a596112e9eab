#pragma once

#include <cstddef>
#include <string_view>

namespace zentra {

class Keyboard;
class OutputChannel;

/// How many colour questions the dialogue asks, one for each half of a
/// colour pair it sets.
extern const size_t kColourQuestionCount;

/// The colour names the help offers, row by row: each name the colour
/// tables take, once. Shown in columns of 15.
inline constexpr std::string_view kForegroundHelp[3][5] = {
    {"black", "red", "magenta", "light blue", "light magenta"},
    {"green", "brown", "light green", "yellow", "cyan"},
    {"white", "light cyan", "blue", "grey", "light red"},
};
inline constexpr std::string_view kBackgroundHelp[2][4] = {
    {"black", "red", "magenta", "green"},
    {"brown", "blue", "cyan", "white"},
};

/// Set-up mode: asks for the LOGS directory, the graph file and the
/// fourteen colours, each with its default, and stores the answers in
/// zentra.dat. Nothing is stored unless every question is answered.
void runSetup(OutputChannel& console, Keyboard& keyboard);

}  // namespace zentra
