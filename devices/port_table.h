// The serial ports a program opened: communications device ids by slot.
#pragma once

#include <array>
#include <cstdint>

namespace kova {

inline constexpr int kPortSlots = 5;

struct PortTable {
    // Slots 1 to 5 (index 0 unused): a device id, 0 when closed, or a failed open's error.
    std::array<std::int16_t, kPortSlots + 1> ids{};
};

}  // namespace kova
