// Run-length encoded DIB rows (RLE8 and RLE4) expanded into colour indices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// One colour index per pixel, `width` per row, the bottom row first. Pixels the runs skip
// keep index 0; data that ends without its end-of-bitmap mark ends the picture there. None
// when a run or a move would place pixels outside the bitmap.
std::optional<std::vector<std::uint8_t>> expand_rle(std::span<const std::uint8_t> bits, int width,
                                                    int height, int bits_per_pixel);

}  // namespace platform
