/*
 * Reads and writes single pixels of uncompressed device-independent bitmaps, and checks headers
 * before their bits are used. dib_stride gives the word-aligned row size. dib_pixel and
 * put_dib_pixel multiply it by the row number to find where a row starts, then add the pixel's bit
 * offset x times depth. dib_readable and dib_convertible decide which headers those reads accept.
 * Reads past the buffer give 0 through byte_at, and a write that does not fit is refused.
 */
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

bool side_in_range(int side) {
    return side >= 1 && side <= kMaxBitmapSide;
}

std::uint8_t byte_at(std::span<const std::uint8_t> bits, std::size_t at) {
    return at < bits.size() ? bits[at] : 0;
}

}  // namespace

std::size_t dib_stride(int width, int bits_per_pixel) {
    switch (bits_per_pixel) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32:
            // For example, 3 pixels at 24 bits is 72 bits; adding 31 and dividing by 32 gives 3
            // words, or 12 bytes. 10 pixels at 1 bit gives 1 word, or 4 bytes.
            return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel) +
                    31) /
                   32 * 4;
        default:
            // Depths not listed here, such as 16, give 0, which dib_readable treats as unreadable.
            return 0;
    }
}

bool dib_readable(const BITMAPINFOHEADER& header) {
    // A negative height, meaning rows stored top-down, is accepted here. Only the width must be
    // positive.
    return header.biCompression == BI_RGB && header.biWidth > 0 && header.biHeight != 0 &&
           dib_stride(header.biWidth, header.biBitCount) != 0;
}

bool dib_convertible(const BITMAPINFOHEADER& header) {
    // Both sides are checked by absolute value, so uncompressed top-down bitmaps pass. A depth of
    // 32 is readable, but it is not convertible.
    if (header.biPlanes != 1 || !side_in_range(header.biWidth) ||
        !side_in_range(std::abs(header.biHeight))) {
        return false;
    }
    switch (header.biCompression) {
        case BI_RGB:
            return header.biBitCount == 1 || header.biBitCount == 4 || header.biBitCount == 8 ||
                   header.biBitCount == 24;
        case BI_RLE8:
            return header.biBitCount == 8 && header.biHeight > 0;
        case BI_RLE4:
            return header.biBitCount == 4 && header.biHeight > 0;
        default:
            return false;
    }
}

COLORREF dib_color(const BITMAPINFO& info, unsigned index) {
    if (index >= info.bmiColors.size()) return RGB(0, 0, 0);
    const RGBQUAD& entry = info.bmiColors[index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

COLORREF dib_pixel(std::span<const std::uint8_t> bits, const BITMAPINFO& info, int x, int row) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const int depth = header.biBitCount;
    // `row` counts stored rows and is not flipped for the height's sign; the caller maps it to a
    // screen line.
    const std::size_t start = dib_stride(header.biWidth, depth) * static_cast<std::size_t>(row);
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
    const std::size_t at = start + bit / 8;
    // 24- and 32-bit pixels are stored as blue, green, red; the fourth byte of a 32-bit pixel is
    // not read.
    if (depth >= 24) return RGB(byte_at(bits, at + 2), byte_at(bits, at + 1), byte_at(bits, at));
    // Pixels are packed from the most significant bit. At depth 4, x=2 gives bit 8, so the pixel
    // is in byte 1 with a shift of 4 (the high nibble); x=3 gives a shift of 0 (the low nibble).
    // The mask is 15.
    const int shift = 8 - depth - static_cast<int>(bit % 8);
    return dib_color(info, (byte_at(bits, at) >> shift) & ((1u << depth) - 1));
}

bool put_dib_pixel(std::span<std::uint8_t> bits, const BITMAPINFOHEADER& header, int x, int row,
                   COLORREF color) {
    const int depth = header.biBitCount;
    if (depth != 1 && depth != 24 && depth != 32) return false;
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
    const std::size_t at =
        dib_stride(header.biWidth, depth) * static_cast<std::size_t>(row) + bit / 8;
    // A pixel needs 3 bytes at 24 bits and 4 at 32; a 1-bit pixel needs the one byte holding its
    // bit.
    if (at + static_cast<std::size_t>(std::max(depth / 8, 1)) > bits.size()) return false;
    if (depth == 1) {
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (bit % 8));
        // The three channels sum to at most 765, so a sum of 383 or more is past the midpoint and
        // sets the bit for white.
        const bool light = GetRValue(color) + GetGValue(color) + GetBValue(color) >= 383;
        bits[at] = static_cast<std::uint8_t>(light ? bits[at] | mask : bits[at] & ~mask);
        return true;
    }
    bits[at] = static_cast<std::uint8_t>(GetBValue(color));
    bits[at + 1] = static_cast<std::uint8_t>(GetGValue(color));
    bits[at + 2] = static_cast<std::uint8_t>(GetRValue(color));
    if (depth == 32) bits[at + 3] = 0;
    return true;
}

}  // namespace platform
