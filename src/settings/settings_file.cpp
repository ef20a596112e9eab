#include "settings/settings_file.h"

#include <iterator>
#include <type_traits>
#include <vector>

#include "textio/block_input.h"
#include "textio/output_channel.h"
#include "textio/text_ops.h"

namespace zentra {
namespace {

// The file's first lines: where the lists lie and where the graph goes.
constexpr std::string Settings::*kStoredTexts[] = {&Settings::drive, &Settings::logsPath,
                                                   &Settings::outputPath};

struct StoredColour {
  GraphElement element;
  ColourHalf half;
};

// The lines after them: every foreground, then every background. The
// base colour has no line.
constexpr StoredColour kStoredColours[] = {
    {GraphElement::Label1, ColourHalf::foreground},
    {GraphElement::Label2, ColourHalf::foreground},
    {GraphElement::TimeLine, ColourHalf::foreground},
    {GraphElement::Grid, ColourHalf::foreground},
    {GraphElement::UsageData, ColourHalf::foreground},
    {GraphElement::Stats1, ColourHalf::foreground},
    {GraphElement::Stats2, ColourHalf::foreground},
    {GraphElement::Label1, ColourHalf::background},
    {GraphElement::Label2, ColourHalf::background},
    {GraphElement::TimeLine, ColourHalf::background},
    {GraphElement::Grid, ColourHalf::background},
    {GraphElement::UsageData, ColourHalf::background},
    {GraphElement::Stats1, ColourHalf::background},
    {GraphElement::Stats2, ColourHalf::background},
};

/// The values of `settings` in the order of the file's lines; `S` is
/// Settings or const Settings.
template <typename S>
auto storedValues(S& settings) {
  using Value = std::conditional_t<std::is_const_v<S>, const std::string*, std::string*>;
  std::vector<Value> values;
  for (std::string Settings::*text : kStoredTexts)
    values.push_back(&(settings.*text));
  for (const StoredColour& stored : kStoredColours)
    values.push_back(&settings.colourNames[stored.element][stored.half]);
  return values;
}

}  // namespace

const size_t kSettingsItemCount = std::size(kStoredTexts) + std::size(kStoredColours);

// Whatever the form of the stored file asks of its reading, its line ends
// for one, is decided here, so every reader of it sees the same values.
TextItemReader settingsItems(const SourceOpener& open) {
  return openForReading(open);
}

Settings parseSettings(const SourceOpener& open) {
  Settings settings;
  TextItemReader reader = settingsItems(open);
  for (std::string* value : storedValues(settings))
    *value = reader.readItem();
  settings.drive = fitToWidth(settings.drive, 2);
  return settings;
}

Settings readSettings(OutputChannel& console) {
  Settings settings = parseSettings([] {
    return streamSource(kSettingsFileName, {Step::openSettings, Step::readSettings},
                        FileUse::settings);
  });
  console.printText(std::string("Data retrieved from ") + kSettingsFileName);
  console.endLine();
  return settings;
}

std::string storedForm(std::string_view value) {
  bool quote = value.find_first_of(",\r\n") != std::string_view::npos;
  if (!value.empty()) {
    char first = value.front();
    quote = quote || first == ' ' || first == '\t' || value.back() == ' ';
  }
  if (!quote)
    return std::string(value);
  std::string quoted(1, '"');
  quoted += value;
  quoted += '"';
  return quoted;
}

void writeSettings(const Settings& settings) {
  OutputChannel file = openForWriting(
      kSettingsFileName, {Step::openStoredSettings, Step::writeStoredSettings}, FileUse::settings);
  for (const std::string* value : storedValues(settings)) {
    file.printText(storedForm(*value));
    file.endLine();
  }
  file.close();
}

}  // namespace zentra
