// Handle numbers: they travel in 16-bit message parameters, so they stay below 0x10000
// and are used again once the numbers run out.
#pragma once

#include <cstdint>

namespace platform {

// The next number from `next` on that `used` does not hold, between `first` and 0xFFFF.
template <typename Map>
std::uint32_t free_handle(const Map& used, std::uint32_t& next, std::uint32_t first) {
    while (used.count(next) != 0 || next < first || next > 0xFFFF) {
        next = next >= 0xFFFF ? first : next + 1;
    }
    return next++;
}

}  // namespace platform
