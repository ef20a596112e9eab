#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "console/console_reply.h"
#include "platform/cp437.h"
#include "platform/failure.h"
#include "testing/recording_console.h"
#include "testing/recording_sink.h"
#include "testing/scratch_board.h"
#include "testing/scripted_keyboard.h"
#include "textio/output_channel.h"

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

// Whatever line ends an editor or a tool leaves, the file reads the
// same: CR LF, LF or CR throughout, or one line changed by a Unix tool in
// a CR LF file. Only LF CR reads as lines each followed by an empty one.
TEST_F(SettingsFileTest, AnyMixOfLineEndsReadsTheSameSettings) {
  std::string mixed = numberedValues(kSettingsItemCount, "\r\n");
  mixed.replace(mixed.find("v3\r\n"), 4, "red\n");
  struct Case {
    std::string file;
    const char* logsPath;
    const char* fourth;
  } cases[] = {
      {numberedValues(kSettingsItemCount, "\n"), "v1", "v3"},
      {numberedValues(kSettingsItemCount, "\r"), "v1", "v3"},
      {numberedValues(kSettingsItemCount, "\n") + "\x1a\r\n", "v1", "v3"},
      {mixed, "v1", "red"},
      {numberedValues(kSettingsItemCount, "\n\r"), "", ""},
  };
  for (const Case& c : cases) {
    writeFile(board / "zentra.dat", c.file);
    Settings settings = readBack();
    EXPECT_EQ(settings.drive, "v0") << testing::PrintToString(c.file);
    EXPECT_EQ(settings.logsPath, c.logsPath) << testing::PrintToString(c.file);
    EXPECT_EQ(settings.colourNames[GraphElement::Label1][ColourHalf::foreground], c.fourth);
  }
}

// A huge item ends the run as soon as it passes the limit, naming the file
// and the item, not its bytes.
TEST_F(SettingsFileTest, AHugeItemFailsNamingTheFileAndTheItem) {
  std::string file = numberedValues(kSettingsItemCount, "\r\n");
  file.insert(file.find("v5"), std::string(1 << 20, 'x'));
  writeFile(board / "zentra.dat", file);
  try {
    readBack();
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.message(), message::kOutOfMemory);
    EXPECT_NE(failure.subject().find("zentra.dat"), std::string::npos) << failure.subject();
    EXPECT_EQ(failure.reason(), "item 6 is longer than 32767 bytes");
  }
}

// Notepad saves UTF-8, with a byte-order mark in front unless told not
// to, and LF or CR LF line ends. The mark is no part of the drive, and it
// says that the names are UTF-8; what set-up stores again has no mark and
// is code page 437.
TEST_F(SettingsFileTest, ANotepadFileWithAndWithoutItsMark) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::string lines = "c:\r\n\\BBS\\L\u00D6GS\r\ngraph\u20AC.asc\r\n" +
                            numberedValues(kSettingsItemCount - 3, "\r\n");
  struct Case {
    std::string file;
    std::string drive;
    NameSpelling names;
  } cases[] = {
      {mark + lines, "c:", NameSpelling::boardInUtf8},
      {mark + "d:\n" + numberedValues(kSettingsItemCount - 1, "\n"),
       "d:", NameSpelling::boardInUtf8},
      {lines, "c:", NameSpelling::board},
      // Only a whole mark, and only in front.
      {"\xEF\xBB" + lines, "\xEF\xBB", NameSpelling::board},
      {"c:" + mark + lines.substr(2), "c:", NameSpelling::board},
  };
  for (const Case& c : cases) {
    writeFile(board / "zentra.dat", c.file);
    Settings settings = readBack();
    EXPECT_EQ(settings.drive, c.drive) << testing::PrintToString(c.file);
    EXPECT_EQ(settings.names, c.names) << testing::PrintToString(c.file);
  }
  writeFile(board / "zentra.dat", mark + lines);
  Settings settings = readBack();
  EXPECT_EQ(settings.logsPath, "\\BBS\\L\u00D6GS");
  EXPECT_EQ(settings.outputPath, "graph\u20AC.asc");
  EXPECT_EQ(stored(sampleSettings()).substr(0, 4), "c:\r\n");
}

// Whatever byte arrives in a reply, what set-up stores reads back as it
// was: either the byte is in the reply as it came, or it never got there,
// being a key of its own, a byte passed over or one refused with the bell.
// A second Enter answers a "Redo from start".
TEST_F(SettingsFileTest, EveryByteOfAReplyReadsBackOrIsNeverTaken) {
  for (int value = 0; value < 256; ++value) {
    const std::string byte(1, static_cast<char>(value));
    std::string glyph;
    appendGlyph(glyph, static_cast<unsigned char>(value));
    // Typed at a terminal, 0x1A is Ctrl+Z, which suspends rather than
    // rings.
    struct Arrival {
      const char* how;
      ScriptedKeyboard keyboard;
      bool ringsForEndOfFile;
    } arrivals[] = {
        {"piped", ScriptedKeyboard::piped("x" + byte + "y\r\r"), true},
        {"typed", ScriptedKeyboard::terminal({"x", byte, "y\r", "\r"}), false},
        {"typed as its glyph", ScriptedKeyboard::terminal({"x", glyph, "y\r", "\r"}), true},
    };
    for (Arrival& arrival : arrivals) {
      std::string label = std::to_string(value) + " " + arrival.how;
      RecordingConsole screen;
      OutputChannel console = consoleChannel(screen);
      std::string reply;
      try {
        reply = askItem(console, arrival.keyboard, "Path = ", false);
      } catch (const Failure& failure) {
        EXPECT_TRUE(failure.isBreak()) << label;
        continue;
      }
      EXPECT_TRUE(reply == "x" + byte + "y" || reply.find(byte) == std::string::npos)
          << label << ": " << testing::PrintToString(reply);
      Settings settings = sampleSettings();
      settings.logsPath = reply;
      writeSettings(settings);
      std::string readPath;
      try {
        readPath = readBack().logsPath;
      } catch (const Failure& failure) {
        readPath = failure.message();
      }
      EXPECT_EQ(readPath, reply) << label;
      if (value == 0x1A && arrival.ringsForEndOfFile) {
        EXPECT_EQ(reply, "xy") << label;
        EXPECT_NE(screen.bytes().find('\a'), std::string::npos) << label;
      }
    }
  }
}

}  // namespace
}  // namespace zentra
