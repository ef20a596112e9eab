#pragma once

#include <string_view>

namespace zentra {

/// Writes every byte to `fd`, going on after a signal. Returns 0 when all
/// went out, or the errno of the refusal; a descriptor that takes nothing
/// counts as a full disk (ENOSPC), so no caller can mistake it for success.
int writeAll(int fd, std::string_view bytes);

}  // namespace zentra
