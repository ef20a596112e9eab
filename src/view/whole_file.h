#pragma once

#include <string>
#include <string_view>

namespace zentra::view {

/// Replaces the file `path` with `bytes`, whole: the bytes go to a new
/// file beside it, which takes the older file's place, and its
/// permissions, only once every byte is written. A failure leaves the
/// older file as it was and no new one. A link of that name is replaced
/// itself, never written through, unless it leads to a terminal or a pipe:
/// those, like a terminal or a pipe of that name, are written in place. A
/// directory or a disk device is refused. False when the system refuses,
/// with its reason in `error`.
bool writeFileWhole(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace zentra::view
