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

  ScratchBoard board;
  std::filesystem::path previous_;
};

Settings sampleSettings() {
  Settings settings{"c:", "\\sbbs\\data\\logs", "graph.asc", {}};
  for (int k = 0; k < 7; ++k)
    settings.colourNames[k] = "white";
  for (int k = 7; k < 14; ++k)
    settings.colourNames[k] = "black";
  return settings;
}

TEST_F(SettingsFileTest, SampleFileIsSeventeenBareLines) {
  writeSettings(sampleSettings());
  std::string expected = "c:\r\n\\sbbs\\data\\logs\r\ngraph.asc\r\n";
  for (int k = 0; k < 7; ++k)
    expected += "white\r\n";
  for (int k = 0; k < 7; ++k)
    expected += "black\r\n";
  EXPECT_EQ(readFile(board / "zentra.dat"), expected);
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
  settings.colourNames[0] = "trailing blank ";
  settings.colourNames[1] = "\ttab first";
  settings.colourNames[2] = "tab last\t";
  settings.colourNames[3] = "mid\"quote";
  settings.colourNames[4] = "";
  writeSettings(settings);
  std::string stored = readFile(board / "zentra.dat");
  EXPECT_EQ(stored.substr(0, 22), "\" :\"\r\n\"\\with, comma\"\r\n");
  EXPECT_NE(stored.find("\r\ntab last\t\r\nmid\"quote\r\n\r\n"), std::string::npos);
  Settings back = readBack();
  EXPECT_EQ(back.drive, settings.drive);
  EXPECT_EQ(back.logsPath, settings.logsPath);
  EXPECT_EQ(back.outputPath, settings.outputPath);
  EXPECT_EQ(back.colourNames, settings.colourNames);
}

TEST_F(SettingsFileTest, DriveIsFittedToTwoCharactersAndExtraItemsAreIgnored) {
  std::string file = "c:\\x\r\n";
  for (int k = 0; k < 16; ++k) {
    file += 'v';
    file += std::to_string(k);
    file += "\r\n";
  }
  writeFile(board / "zentra.dat", file + "more\r\n");
  Settings settings = readBack();
  EXPECT_EQ(settings.drive, "c:");
  EXPECT_EQ(settings.logsPath, "v0");
  EXPECT_EQ(settings.colourNames[13], "v15");
}

TEST_F(SettingsFileTest, ShortFilesFailWithoutTheAnnouncement) {
  for (std::string file : {std::string("c:\r\nonly two\r\n"), std::string(17 * 2, 'x') + "\n"}) {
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
  std::string lines;
  for (int k = 0; k < 17; ++k)
    lines += "v" + std::to_string(k) + "\n";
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
    EXPECT_EQ(settings.colourNames[13], "v16");
  }
}

}  // namespace
}  // namespace zentra
