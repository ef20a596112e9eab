#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace zentra {

/// Turns a file name as the board writes it (c:\sbbs\data\logs\121494.lol)
/// into a path of this system's single file tree (/sbbs/data/logs/121494.lol).
///
/// A leading ASCII drive letter and colon are dropped and every backslash
/// becomes a separator. The board's names are code page 437 text, so each
/// component is spelt in UTF-8 (l\x94gs as lögs) before it is looked for.
/// A component that does not exist as written is matched case-blind (ASCII
/// letters only) when exactly one entry of its directory matches, so a list
/// saved as 121494.LOL is still found. Only when the UTF-8 spelling finds
/// nothing are the raw bytes tried the same way. A name that matches
/// nothing keeps its UTF-8 spelling, which is what a created file gets.
/// Letters of a name spelt boardInUtf8 are in UTF-8 already, and taken as
/// they are, with nothing else tried.
std::string hostPath(std::string_view boardName, NameSpelling spelling = NameSpelling::board);

/// The board name of `path` on `drive`, which the settings keep apart.
/// Where the system has drives, the drive goes in front, unless it is not
/// a letter and a colon or the path names a drive of its own. A system of
/// one file tree has none, and gives `path` alone: a blank drive, or one
/// the operator never meant, cannot hide the list.
std::string pathOnDrive(std::string_view drive, std::string_view path);

/// The working directory as the system gives it, spelt as systemName spells
/// names; empty when the system cannot give it (one since removed, say).
std::string workingDirectory();

/// `name`, as the system was asked for it, in full: as it is when it holds
/// its own root, else joined to `directory`, the working directory. Nothing
/// is resolved or dropped (no link, no ".."), so that a failure says where
/// the program looked. An empty `directory` leaves `name` as it is.
std::string fullName(std::string_view directory, std::string_view name);

}  // namespace zentra
