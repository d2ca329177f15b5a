// A BMP read and converted as loading does, with the pixels of the bitmap it became.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/gdi.h"

namespace kova::testing {

struct LoadedPicture {
    int width = 0;
    int height = 0;
    int bits_per_pixel = 0;                  // of the bitmap: 1 (monochrome) or 24
    std::vector<platform::COLORREF> pixels;  // top row first

    platform::COLORREF at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)];
    }
};

// None when the reader or the conversion refuses the bytes.
std::optional<LoadedPicture> load_picture(platform::Gdi& gdi, std::span<const std::uint8_t> bytes);

}  // namespace kova::testing
