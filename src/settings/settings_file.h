#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "textio/item_reader.h"

namespace zentra {

class OutputChannel;

/// How many values zentra.dat holds, one a line.
extern const size_t kSettingsItemCount;

/// Loads zentra.dat from the working directory and says so on the console.
Settings readSettings(OutputChannel& console);

/// The settings held by the bytes of `source`, read as zentra.dat is, in
/// one reading: its names in code page 437, or in UTF-8 behind a UTF-8
/// byte-order mark. Throws "Input past end of file" when they hold too few
/// values.
Settings parseSettings(std::unique_ptr<BlockSource> source);

/// The bytes of `source` as the items of a settings file, before any is
/// taken for a setting. A UTF-8 byte-order mark in front is passed over,
/// and sets `marked` where it is given.
TextItemReader settingsItems(std::unique_ptr<BlockSource> source, bool* marked = nullptr);

/// Replaces zentra.dat with `settings`, one value a line.
void writeSettings(const Settings& settings);

/// How a value is written so that it reads back unchanged: bare, unless a
/// comma, a line-end byte or blanks at its edges would be lost, in which
/// case it goes inside double quotes.
std::string storedForm(std::string_view value);

}  // namespace zentra
