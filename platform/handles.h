// Handle numbers: they travel in 16-bit message parameters, so they stay below 0x10000
// and are used again once the numbers run out.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// A handle of one kind. Kinds do not mix: a device context never passes for a window.
// 0 is no handle; messages carry the 16-bit value.
template <typename Kind>
struct Handle {
    std::uint16_t value = 0;

    constexpr Handle() = default;
    constexpr explicit Handle(std::uint32_t number) : value(static_cast<std::uint16_t>(number)) {}
    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
    friend constexpr auto operator<=>(Handle, Handle) = default;
};

struct WindowKind;
struct DeviceContextKind;
struct GdiObjectKind;
struct MenuKind;
using HWND = Handle<WindowKind>;
using HDC = Handle<DeviceContextKind>;
using HGDIOBJ = Handle<GdiObjectKind>;  // pens, brushes, fonts, bitmaps, palettes, regions
using HMENU = Handle<MenuKind>;

// The next handle from `next` on that `used` does not hold, between `first` and 0xFFFF.
template <typename H, typename Map>
H free_handle(const Map& used, std::uint32_t& next, std::uint32_t first) {
    while (next < first || next > 0xFFFF || used.count(H(next)) != 0) {
        next = next >= 0xFFFF ? first : next + 1;
    }
    return H(next++);
}

}  // namespace platform

template <typename Kind>
struct std::hash<platform::Handle<Kind>> {
    std::size_t operator()(platform::Handle<Kind> handle) const noexcept { return handle.value; }
};
