#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "testing/recording_sink.h"
#include "testing/scratch_board.h"

namespace zentra {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(board.dir());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  Settings readBack(std::string* console = nullptr) {
    std::string bytes;
    OutputChannel channel = recordingChannel(OutputChannel::Kind::console, bytes);
    Settings settings = readSettings(channel);
    if (console)
      *console = bytes;
    return settings;
  }

  /// The file that `settings` are stored as.
  std::string stored(const Settings& settings) {
    writeSettings(settings);
    return readFile(board / "zentra.dat");
  }

  ScratchBoard board;
  std::filesystem::path previous_;
};

/// "v0", "v1", ... one a line, `count` values.
std::string numberedValues(size_t count, const char* lineEnd) {
  std::string file;
  for (size_t k = 0; k < count; ++k)
    file += "v" + std::to_string(k) + lineEnd;
  return file;
}

Settings sampleSettings() {
  Settings settings{"c:", "\\sbbs\\data\\logs", "graph.asc"};
  for (GraphElement element :
       {GraphElement::Label1, GraphElement::Label2, GraphElement::TimeLine, GraphElement::Grid,
        GraphElement::UsageData, GraphElement::Stats1, GraphElement::Stats2})
    settings.colourNames[element] = {"white", "black"};
  return settings;
}

TEST_F(SettingsFileTest, SampleFileIsBareLines) {
  EXPECT_EQ(stored(sampleSettings()),
            "c:\r\n\\sbbs\\data\\logs\r\ngraph.asc\r\n"
            "white\r\nwhite\r\nwhite\r\nwhite\r\nwhite\r\nwhite\r\nwhite\r\n"
            "black\r\nblack\r\nblack\r\nblack\r\nblack\r\nblack\r\nblack\r\n");
  std::string console;
  Settings back = readBack(&console);
  EXPECT_EQ(console, "Data retrieved from zentra.dat\r\n");
  EXPECT_EQ(back.drive, "c:");
  EXPECT_EQ(back.colourNames, sampleSettings().colourNames);
}

TEST_F(SettingsFileTest, AwkwardValuesReadBackAsTyped) {
  Settings settings = sampleSettings();
  settings.drive = " :";
  settings.logsPath = "\\with, comma";
  settings.outputPath = "  leading blanks";
  settings.colourNames[GraphElement::Label1].foreground = "trailing blank ";
  settings.colourNames[GraphElement::Label2].foreground = "\ttab first";
  settings.colourNames[GraphElement::TimeLine].foreground = "tab last\t";
  settings.colourNames[GraphElement::Grid].foreground = "mid\"quote";
  settings.colourNames[GraphElement::UsageData].foreground = "";
  std::string file = stored(settings);
  EXPECT_EQ(file.substr(0, 22), "\" :\"\r\n\"\\with, comma\"\r\n");
  EXPECT_NE(file.find("\r\ntab last\t\r\nmid\"quote\r\n\r\n"), std::string::npos);
  Settings back = readBack();
  EXPECT_EQ(back.drive, settings.drive);
  EXPECT_EQ(back.logsPath, settings.logsPath);
  EXPECT_EQ(back.outputPath, settings.outputPath);
  EXPECT_EQ(back.colourNames, settings.colourNames);
}

// Stored again, the settings give back every line they came from.
TEST_F(SettingsFileTest, DriveIsFittedToTwoCharactersAndExtraItemsAreIgnored) {
  const std::string values = numberedValues(kSettingsItemCount - 1, "\r\n");
  writeFile(board / "zentra.dat", "c:\\x\r\n" + values + "more\r\n");
  Settings settings = readBack();
  EXPECT_EQ(settings.drive, "c:");
  EXPECT_EQ(settings.logsPath, "v0");
  EXPECT_EQ(stored(settings), "c:\r\n" + values);
}

TEST_F(SettingsFileTest, ShortFilesFailWithoutTheAnnouncement) {
  for (std::string file :
       {std::string("c:\r\nonly two\r\n"), std::string(kSettingsItemCount * 2, 'x') + "\n"}) {
    writeFile(board / "zentra.dat", file);
    std::string bytes;
    OutputChannel channel = recordingChannel(OutputChannel::Kind::console, bytes);
    try {
      readSettings(channel);
      ADD_FAILURE();
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::kInputPastEnd);
    }
    EXPECT_EQ(bytes, "");
  }
}

// A file with no CR in its data was saved with LF line ends; one CR
// anywhere before the end mark, and LFs are no line ends at all.
TEST_F(SettingsFileTest, LineFeedsEndLinesOnlyWhereTheDataHoldsNoCarriageReturn) {
  const std::string lines = numberedValues(kSettingsItemCount, "\n");
  struct Case {
    std::string file;
    const char* logsPath;  // "" where the file is too short
  } cases[] = {
      {lines, "v1"},
      {lines + "\x1a\r\n", "v1"},
      {"c:\r\n" + lines, ""},
      {lines + "\r", ""},
  };
  for (const Case& c : cases) {
    writeFile(board / "zentra.dat", c.file);
    if (*c.logsPath == '\0') {
      EXPECT_THROW(readBack(), Failure) << testing::PrintToString(c.file);
      continue;
    }
    Settings settings = readBack();
    EXPECT_EQ(settings.drive, "v0");
    EXPECT_EQ(settings.logsPath, c.logsPath);
    EXPECT_EQ(stored(settings), numberedValues(kSettingsItemCount, "\r\n"));
  }
}

}  // namespace
}  // namespace zentra
