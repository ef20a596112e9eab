#pragma once

namespace zentra {

/// The program built to hold a failed graph run's screen this long at
/// most, so that tests see the hold end by itself without waiting out the
/// real one.
inline constexpr int kShortGraphHoldMs = 1500;

}  // namespace zentra
