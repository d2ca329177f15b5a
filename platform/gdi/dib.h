// Device-independent bitmap rows: 1, 4, 8, 24 and 32 bits per pixel, uncompressed.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "platform/gdi/gdi_types.h"

namespace platform {

// Bytes per row, rounded up to whole 32-bit words; 0 for a depth we do not read.
std::size_t dib_stride(int width, int bits_per_pixel);
bool dib_readable(const BITMAPINFOHEADER& header);

// Pixel x of stored row `row` (row 0 is the first stored); none when the bytes end early
// or the colour index has no colour-table entry.
std::optional<COLORREF> dib_pixel(std::span<const std::uint8_t> bits, const BITMAPINFO& info, int x,
                                  int row);
// Writes pixel x of stored row `row` of a 24- or 32-bit DIB; false when it does not fit.
bool put_dib_pixel(std::span<std::uint8_t> bits, const BITMAPINFOHEADER& header, int x, int row,
                   COLORREF color);

}  // namespace platform
