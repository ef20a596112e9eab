#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zentra {

struct LogonTable;

inline constexpr int kSlotCount = 144;
inline constexpr unsigned char kEmptySlot = 0xCD;
inline constexpr unsigned char kDarkShade = 0xB2;
inline constexpr unsigned char kLightShade = 0xB0;

/// The day in ten-minute cells; cell n (1-based) covers minutes
/// 10(n-1) to 10n-1. Stored 0-based.
using SlotChart = std::array<unsigned char, kSlotCount>;

/// The cell of a time text "HH:MM": 6 * hour + floor(minute / 10) + 1. Texts
/// outside the day give numbers outside 1..144.
int slotNumber(std::string_view timeText);

/// Marks each call's cells, odd calls dark and even calls light; a later
/// call overwrites an earlier one. A call that ends in a cell before the
/// one it began in passed midnight and runs to the end of the day.
SlotChart fillSlots(const LogonTable& table);

}  // namespace zentra
