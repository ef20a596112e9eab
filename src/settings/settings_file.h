#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace zentra {

class OutputChannel;

/// Loads zentra.dat from the working directory and says so on the console.
Settings readSettings(OutputChannel& console);

/// Replaces zentra.dat with `settings`, one value a line.
void writeSettings(const Settings& settings);

/// How a value is written so that it reads back unchanged: bare, unless a
/// comma, a line-end byte or blanks at its edges would be lost, in which
/// case it goes inside double quotes.
std::string storedForm(std::string_view value);

}  // namespace zentra
