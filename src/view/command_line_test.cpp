/*
 * Tests the command line parser and the help text, with no files or terminal involved. Most tests
 * run a table of argument lists through parse and compare the options or the error text. The
 * system's own help word is tested through parseCommandLine directly, since parse leaves it out.
 */
#include "view/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace zentra::view {
namespace {

// Lets a test write its words in braces, which the span parameter would not take directly. The
// views point at string literals, so they stay valid in the result's lifetime and beyond.
ParsedCommandLine parse(std::vector<std::string_view> arguments) {
  return parseCommandLine(arguments);
}

// Each row is a command line that must pass without an error, and the options it must give. The
// version flag has no column here, as it has a test of its own.
TEST(CommandLine, Accepted) {
  using enum OutputKind;
  struct Case {
    std::vector<std::string_view> arguments;
    std::string path;
    OutputKind output;
    std::string outputPath;
    int scale;
    ColourChoice colour;
    bool help;
  };
  // Some rows pin down the order of decisions. In "-h a b" two files pass because help is asked
  // for, and the last one stays. In "-o --html g" the second word is a value, so the output stays
  // terminal. In "--png p -- -o" the last word is a file, although it would otherwise want a
  // value.
  const Case cases[] = {
      {{"graph.asc"}, "graph.asc", terminal, "", 1, ColourChoice::automatic, false},
      {{"--html", "graph.asc"}, "graph.asc", html, "", 1, ColourChoice::automatic, false},
      {{"graph.asc", "--color"}, "graph.asc", terminal, "", 1, ColourChoice::always, false},
      {{"--color=never", "g"}, "g", terminal, "", 1, ColourChoice::never, false},
      {{"--color=always", "--color=auto", "g"},
       "g",
       terminal,
       "",
       1,
       ColourChoice::automatic,
       false},
      {{"--", "--html"}, "--html", terminal, "", 1, ColourChoice::automatic, false},
      {{"-"}, "-", terminal, "", 1, ColourChoice::automatic, false},
      {{"--help"}, "", terminal, "", 1, ColourChoice::automatic, true},
      {{"-h", "a", "b"}, "b", terminal, "", 1, ColourChoice::automatic, true},
      {{"--ans", "g", "-o", "g.ans"}, "g", ansiArt, "g.ans", 1, ColourChoice::automatic, false},
      {{"-o", "--html", "g"}, "g", terminal, "--html", 1, ColourChoice::automatic, false},
      {{"--html", "-o", "-", "g"}, "g", html, "-", 1, ColourChoice::automatic, false},
      {{"--png", "g.png", "g"}, "g", png, "g.png", 1, ColourChoice::automatic, false},
      {{"--scale", "2", "--png=-", "--", "-g"}, "-g", png, "-", 2, ColourChoice::automatic, false},
      {{"--png", "p", "--scale=8", "g"}, "g", png, "p", 8, ColourChoice::automatic, false},
      {{"--png", "p", "--", "-o"}, "-o", png, "p", 1, ColourChoice::automatic, false},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse(c.arguments);
    // The arguments are printed because all rows fail at the same source line.
    EXPECT_EQ(parsed.error, "") << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.options.path, c.path);
    EXPECT_EQ(parsed.options.output, c.output);
    EXPECT_EQ(parsed.options.outputPath, c.outputPath);
    EXPECT_EQ(parsed.options.scale, c.scale);
    EXPECT_EQ(parsed.options.colour, c.colour);
    EXPECT_EQ(parsed.options.help, c.help);
  }
}

// Windows' commands all take /? for their help; elsewhere it is a name.
TEST(CommandLine, TheSystemsOwnWordForHelp) {
  const std::vector<std::string_view> alone = {"/?"}, withFile = {"/?", "graph.asc"},
                                      ended = {"--", "/?"};
  EXPECT_TRUE(parseCommandLine(alone, "/?").options.help);
  EXPECT_TRUE(parseCommandLine(withFile, "/?").options.help);
  EXPECT_EQ(parseCommandLine(withFile, "/?").error, "");
  // After "--" even the system's help word is a file name.
  EXPECT_FALSE(parseCommandLine(ended, "/?").options.help);
  EXPECT_EQ(parseCommandLine(ended, "/?").options.path, "/?");
  // With no system word given, "/?" has no leading dash and so falls through to the file names.
  const ParsedCommandLine name = parseCommandLine(alone);
  EXPECT_FALSE(name.options.help);
  EXPECT_EQ(name.options.path, "/?");
}

TEST(CommandLine, VersionNeedsNoFile) {
  // The first list spells out its type because nested braces alone give the loop nothing to deduce
  // it from. Its second command line names two files, which would be refused without --version.
  for (std::vector<std::string_view> arguments :
       {std::vector<std::string_view>{"--version"}, {"a", "--version", "b"}}) {
    const ParsedCommandLine parsed = parse(arguments);
    EXPECT_EQ(parsed.error, "") << testing::PrintToString(arguments);
    EXPECT_TRUE(parsed.options.version);
  }
  EXPECT_FALSE(parse({"--", "--version"}).options.version);
}

// The error texts are compared whole, so new wording in the parser has to be repeated here.
TEST(CommandLine, Refused) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  // A missing value and an empty one get different texts: "-o" as the last word needs a value,
  // while "-o" with an empty word after it needs a file name. "--png p --html" is refused during
  // the walk, "--png p -o q" only after it.
  const Case cases[] = {
      {{}, "no file named"},
      {{"--html"}, "no file named"},
      {{"a", "b"}, "one file at a time"},
      {{"-x", "a"}, "unknown option '-x'"},
      {{"--colour", "a"}, "unknown option '--colour'"},
      {{"--color=sometimes", "a"}, "--color takes auto, always or never, not 'sometimes'"},
      {{"--html", "--ans", "a"}, "choose one of --html, --ans and --png"},
      {{"--png", "p", "--html", "a"}, "choose one of --html, --ans and --png"},
      {{"a", "-o"}, "-o needs a value"},
      {{"a", "--png"}, "--png needs a value"},
      {{"a", "--png="}, "--png needs a file name"},
      {{"a", "-o", ""}, "-o needs a file name"},
      {{"--png", "p", "-o", "q", "a"}, "--png names its own file; -o is for the other outputs"},
      {{"--ans", "--scale", "2", "a"}, "--scale goes with --png"},
      {{"--png", "p", "--scale", "0", "a"}, "--scale takes a whole number from 1 to 8, not '0'"},
      {{"--png", "p", "--scale=9", "a"}, "--scale takes a whole number from 1 to 8, not '9'"},
      {{"--png", "p", "--scale", "2x", "a"}, "--scale takes a whole number from 1 to 8, not '2x'"},
      {{"--ans=yes", "a"}, "unknown option '--ans=yes'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.arguments).error, c.error) << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, HelpNamesPngOnlyWhereItIsBuilt) {
  for (bool withPng : {false, true}) {
    const std::string help = usageText(withPng);
    EXPECT_TRUE(help.starts_with("Usage: zentra-view"));
    EXPECT_NE(help.find("--ans"), std::string::npos);
    // Comparing with withPng tests both ways at once: the option must be there when it is true and
    // absent when it is false.
    EXPECT_EQ(help.find("--png") != std::string::npos, withPng);
    EXPECT_EQ(help.find("--scale") != std::string::npos, withPng);
    // --png names its own file: no usage line offers it with -o.
    std::istringstream usage(help.substr(0, help.find("\n\n")));
    // The text was cut at the first blank line because the option list further down may name both.
    // The blank in "-o " matches the option followed by its OUTPUT.
    for (std::string line; std::getline(usage, line);)
      EXPECT_FALSE(line.find("--png") != std::string::npos && line.find("-o ") != std::string::npos)
          << line;
  }
}

}  // namespace
}  // namespace zentra::view
