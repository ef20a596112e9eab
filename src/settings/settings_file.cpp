#include "settings/settings_file.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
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

// Notepad saves UTF-8 with a byte-order mark, EF BB BF, in front of the
// first line. It is no part of the drive, and says that the names are in
// UTF-8, which `marked` is told.
class AfterByteOrderMark final : public BlockSource {
 public:
  AfterByteOrderMark(std::unique_ptr<BlockSource> source, bool* marked)
      : source_(std::move(source)), marked_(marked) {}

  size_t read(char* buffer, size_t size) override {
    if (!looked_)
      lookForMark();
    if (held_.empty())
      return source_->read(buffer, size);
    size_t given = std::min(size, held_.size());
    std::copy_n(held_.begin(), given, buffer);
    held_.erase(0, given);
    return given;
  }
  bool canSeek() const override { return source_->canSeek(); }
  void seek(uint64_t offset) override {
    if (!looked_)
      lookForMark();
    held_.clear();
    source_->seek(offset + skipped_);
  }
  std::string name() const override { return source_->name(); }
  Step readingStep() const override { return source_->readingStep(); }

 private:
  void lookForMark() {
    looked_ = true;
    char start[kMark.size()];
    size_t got = 0, more;
    while (got < kMark.size() && (more = source_->read(start + got, kMark.size() - got)) > 0)
      got += more;
    held_.assign(start, got);
    if (held_ == kMark) {
      held_.clear();
      skipped_ = kMark.size();
      if (marked_)
        *marked_ = true;
    }
  }

  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  std::unique_ptr<BlockSource> source_;
  bool* marked_;
  bool looked_ = false;
  /// The first bytes, read to look for the mark, where they are not it.
  std::string held_;
  uint64_t skipped_ = 0;
};

}  // namespace

const size_t kSettingsItemCount = std::size(kStoredTexts) + std::size(kStoredColours);

// Whatever the form of the stored file asks of its reading, a byte-order
// mark in front, is decided here, so every reader of it sees the same
// values.
TextItemReader settingsItems(std::unique_ptr<BlockSource> source, bool* marked) {
  return TextItemReader(std::make_unique<AfterByteOrderMark>(std::move(source), marked));
}

Settings parseSettings(std::unique_ptr<BlockSource> source) {
  Settings settings;
  bool marked = false;
  TextItemReader reader = settingsItems(std::move(source), &marked);
  for (std::string* value : storedValues(settings))
    *value = reader.readItem();
  settings.drive = fitToWidth(settings.drive, 2);
  settings.names = marked ? NameSpelling::boardInUtf8 : NameSpelling::board;
  return settings;
}

Settings readSettings(OutputChannel& console) {
  Settings settings = parseSettings(
      streamSource(kSettingsFileName, {Step::openSettings, Step::readSettings}, FileUse::settings));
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
