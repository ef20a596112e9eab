#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Names given on the command line, in any script, for a program that
// takes them as UTF-8 text.

namespace zentra {

/// The program's arguments, without its own name, in UTF-8. Where the
/// system keeps the command line in UTF-16 and hands the narrow arguments
/// over in a code page of its own, which drops whatever that page lacks,
/// they are taken from the wide line instead.
std::vector<std::string> utf8Arguments(int argc, char** argv);

/// The word that asks this system's programs for their help besides
/// --help: /? on Windows, where every command takes it; none elsewhere,
/// where it is a name like any other.
std::string_view systemHelpSwitch();

/// Opens the file of the UTF-8 name `name` for reading bytes, as
/// std::fopen(name, "rb") does; nullptr with errno set when it cannot.
std::FILE* openUtf8ForReading(const std::string& name);

}  // namespace zentra
