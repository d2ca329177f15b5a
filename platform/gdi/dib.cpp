#include "platform/gdi/dib.h"

#include <algorithm>

namespace platform {

std::size_t dib_stride(int width, int bits_per_pixel) {
    switch (bits_per_pixel) {
        case 1:
        case 4:
        case 8:
        case 24:
        case 32:
            return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel) +
                    31) /
                   32 * 4;
        default:
            return 0;
    }
}

bool dib_readable(const BITMAPINFOHEADER& header) {
    return header.biCompression == BI_RGB && header.biWidth > 0 && header.biHeight != 0 &&
           dib_stride(header.biWidth, header.biBitCount) != 0;
}

std::optional<COLORREF> dib_pixel(std::span<const std::uint8_t> bits, const BITMAPINFO& info, int x,
                                  int row) {
    const BITMAPINFOHEADER& header = info.bmiHeader;
    const int depth = header.biBitCount;
    const std::size_t start = dib_stride(header.biWidth, depth) * static_cast<std::size_t>(row);
    const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(depth);
    const std::size_t at = start + bit / 8;
    if (at + static_cast<std::size_t>(std::max(depth / 8, 1)) > bits.size()) return std::nullopt;
    if (depth >= 24) return RGB(bits[at + 2], bits[at + 1], bits[at]);
    const int shift = 8 - depth - static_cast<int>(bit % 8);
    const std::size_t index = (bits[at] >> shift) & ((1u << depth) - 1);
    if (index >= info.bmiColors.size()) return std::nullopt;
    const RGBQUAD& entry = info.bmiColors[index];
    return RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

bool put_dib_pixel(std::span<std::uint8_t> bits, const BITMAPINFOHEADER& header, int x, int row,
                   COLORREF color) {
    const int bytes = header.biBitCount / 8;
    if (bytes < 3) return false;
    const std::size_t at =
        dib_stride(header.biWidth, header.biBitCount) * static_cast<std::size_t>(row) +
        static_cast<std::size_t>(x) * static_cast<std::size_t>(bytes);
    if (at + static_cast<std::size_t>(bytes) > bits.size()) return false;
    bits[at] = static_cast<std::uint8_t>(GetBValue(color));
    bits[at + 1] = static_cast<std::uint8_t>(GetGValue(color));
    bits[at + 2] = static_cast<std::uint8_t>(GetRValue(color));
    if (bytes == 4) bits[at + 3] = 0;
    return true;
}

}  // namespace platform
