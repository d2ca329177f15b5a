// Pixel rows of later DIB forms rewritten as the conversion takes them: bottom-up rows of
// 1, 4, 8 or 24 bits.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace kova {

// Where red, green and blue lie in a 16- or 32-bit pixel.
using ColorMasks = std::array<std::uint32_t, 3>;

inline constexpr ColorMasks kMasks16 = {0x7C00, 0x03E0, 0x001F};
inline constexpr ColorMasks kMasks32 = {0xFF0000, 0x00FF00, 0x0000FF};

// Each mask one unbroken run of bits inside the pixel, and no two sharing a bit.
bool masks_usable(const ColorMasks& masks, int bits_per_pixel);

// The channel under `mask` scaled to 0..255, rounded.
std::uint8_t channel_level(std::uint32_t pixel, std::uint32_t mask);

// The bytes of bottom-up 24-bit rows for a picture of this width and height.
std::uint64_t rgb24_image_size(int width, int height);

// 16- or 32-bit pixels (rows as the header stores them) as bottom-up 24-bit rows.
std::vector<std::uint8_t> direct_to_rgb24(std::span<const std::uint8_t> bits,
                                          const platform::BITMAPINFOHEADER& header,
                                          const ColorMasks& masks);

// Top-down rows of an uncompressed DIB in bottom-up order.
std::vector<std::uint8_t> flip_rows(std::span<const std::uint8_t> bits,
                                    const platform::BITMAPINFOHEADER& header);

}  // namespace kova
