#include "settings/settings_file.h"

#include "textio/item_reader.h"
#include "textio/output_channel.h"
#include "textio/text_ops.h"

namespace zentra {

Settings readSettings(OutputChannel& console) {
  Settings settings;
  {
    TextItemReader reader = openForReading(kSettingsFileName);
    settings.drive = fitToWidth(reader.readItem(), 2);
    settings.logsPath = reader.readItem();
    settings.outputPath = reader.readItem();
    for (std::string& name : settings.colourNames)
      name = reader.readItem();
  }
  console.printText("Data retrieved from zentra.dat");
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
  OutputChannel file = openForWriting(kSettingsFileName);
  auto line = [&file](std::string_view value) {
    file.printText(storedForm(value));
    file.endLine();
  };
  line(settings.drive);
  line(settings.logsPath);
  line(settings.outputPath);
  for (const std::string& name : settings.colourNames)
    line(name);
  file.close();
}

}  // namespace zentra
