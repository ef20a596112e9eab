#include "view/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace zentra::view {
namespace {

ParsedCommandLine parse(std::vector<std::string_view> arguments) {
  return parseCommandLine(arguments);
}

TEST(CommandLine, Accepted) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string path;
    bool html;
    ColourChoice colour;
    bool help;
  };
  const Case cases[] = {
      {{"graph.asc"}, "graph.asc", false, ColourChoice::automatic, false},
      {{"--html", "graph.asc"}, "graph.asc", true, ColourChoice::automatic, false},
      {{"graph.asc", "--color"}, "graph.asc", false, ColourChoice::always, false},
      {{"--color=never", "g"}, "g", false, ColourChoice::never, false},
      {{"--color=always", "--color=auto", "g"}, "g", false, ColourChoice::automatic, false},
      {{"--", "--html"}, "--html", false, ColourChoice::automatic, false},
      {{"-"}, "-", false, ColourChoice::automatic, false},
      {{"--help"}, "", false, ColourChoice::automatic, true},
      {{"-h", "a", "b"}, "b", false, ColourChoice::automatic, true},
  };
  for (const Case& c : cases) {
    const ParsedCommandLine parsed = parse(c.arguments);
    EXPECT_EQ(parsed.error, "") << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.options.path, c.path);
    EXPECT_EQ(parsed.options.html, c.html);
    EXPECT_EQ(parsed.options.colour, c.colour);
    EXPECT_EQ(parsed.options.help, c.help);
  }
}

TEST(CommandLine, VersionNeedsNoFile) {
  for (std::vector<std::string_view> arguments :
       {std::vector<std::string_view>{"--version"}, {"a", "--version", "b"}}) {
    const ParsedCommandLine parsed = parse(arguments);
    EXPECT_EQ(parsed.error, "") << testing::PrintToString(arguments);
    EXPECT_TRUE(parsed.options.version);
  }
  EXPECT_FALSE(parse({"--", "--version"}).options.version);
}

TEST(CommandLine, Refused) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  const Case cases[] = {
      {{}, "no file named"},
      {{"--html"}, "no file named"},
      {{"a", "b"}, "one file at a time"},
      {{"-x", "a"}, "unknown option '-x'"},
      {{"--colour", "a"}, "unknown option '--colour'"},
      {{"--color=sometimes", "a"}, "--color takes auto, always or never, not 'sometimes'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.arguments).error, c.error) << testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace zentra::view
