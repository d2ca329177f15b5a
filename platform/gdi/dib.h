// Device-independent bitmap rows: 1, 4, 8, 24 and 32 bits per pixel, uncompressed.
#pragma once

#include <cstddef>
#include <span>

#include "platform/gdi/gdi_types.h"

namespace platform {

// The largest side of a bitmap kova makes: a damaged header must not exhaust memory.
inline constexpr int kMaxBitmapSide = 16384;

// Bytes per row, rounded up to whole 32-bit words; 0 for a depth we do not read.
std::size_t dib_stride(int width, int bits_per_pixel);
// Uncompressed rows that dib_pixel reads.
bool dib_readable(const BITMAPINFOHEADER& header);
// What a device-dependent bitmap is made from: one plane of 1, 4, 8 or 24 bits, RLE8 rows
// of 8 bits or RLE4 rows of 4, sides of 1 to kMaxBitmapSide; compressed rows bottom-up only.
bool dib_convertible(const BITMAPINFOHEADER& header);

// The colour of a colour-table index; black beyond the table.
COLORREF dib_color(const BITMAPINFO& info, unsigned index);
// Pixel x of stored row `row` (row 0 is the first stored). Bytes past the end of `bits`
// read as 0.
COLORREF dib_pixel(std::span<const std::uint8_t> bits, const BITMAPINFO& info, int x, int row);
// Writes pixel x of stored row `row` of a 1-, 24- or 32-bit DIB (1 bit: the nearer of black
// and white); false when it does not fit.
bool put_dib_pixel(std::span<std::uint8_t> bits, const BITMAPINFOHEADER& header, int x, int row,
                   COLORREF color);

}  // namespace platform
