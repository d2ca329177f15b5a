/*
 * Decodes a BMP file into top-row-first COLORREFs without using the platform code. It handles core
 * and info headers, palettes of up to 8 bits, 16/24/32-bit pixels with default or bitfield masks,
 * and RLE8/RLE4. Reads past the end of the file yield 0 rather than failing, so a truncated file
 * still decodes.
 */
#include "tests/pictures/reference_bmp.h"

#include <cmath>
#include <cstdlib>

namespace kova::testing {
namespace {

using platform::COLORREF;
using platform::RGB;

// Little-endian reads in which any byte past the end counts as 0.
struct Bytes {
    std::span<const std::uint8_t> data;
    std::uint32_t at(std::size_t i) const { return i < data.size() ? data[i] : 0; }
    std::uint32_t u16(std::size_t i) const { return at(i) | at(i + 1) << 8; }
    std::uint32_t u32(std::size_t i) const { return u16(i) | u16(i + 2) << 16; }
};

// Maps a masked channel to 0..255. Example: mask 0x7C00 gives shift 10 and top 31, so a field of
// 16 becomes lround(16 * 255 / 31) = 132. The mask needs at least one set bit.
int scale(std::uint32_t pixel, std::uint32_t mask) {
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const double top = static_cast<double>(mask >> shift);
    return static_cast<int>(std::lround(((pixel & mask) >> shift) * 255.0 / top));
}

}  // namespace

std::optional<ReferenceImage> reference_decode(std::span<const std::uint8_t> file) {
    const Bytes b{file};
    // The "BM" signature, read little-endian.
    if (b.u16(0) != 0x4D42) return std::nullopt;
    const std::uint32_t offset = b.u32(10);
    const std::uint32_t header = b.u32(14);
    // The 12-byte core header stores 16-bit sizes and 3-byte palette entries and has no
    // compression or colour count.
    const bool core = header == 12;
    int width, height, bits;
    std::uint32_t compression = 0, count = 0;
    if (core) {
        width = static_cast<int>(b.u16(18));
        height = static_cast<int>(b.u16(20));
        bits = static_cast<int>(b.u16(24));
    } else {
        width = static_cast<int>(b.u32(18));
        height = static_cast<int>(b.u32(22));
        bits = static_cast<int>(b.u16(28));
        compression = b.u32(30);
        count = b.u32(46);
    }
    const bool top_down = height < 0;
    height = std::abs(height);
    // A zero count means a full palette, for example 16 entries at 4 bits.
    if (count == 0 && bits <= 8) count = 1u << bits;

    std::uint32_t masks[3] = {0, 0, 0};
    std::size_t table = 14 + header;
    if (bits == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (compression == 3) {
        // With a 40-byte header the three masks follow it, so the palette starts 12 bytes later.
        // Larger headers hold the masks inside, at file offset 54.
        const std::size_t at = header == 40 ? table : 14 + 40;
        for (int i = 0; i < 3; ++i)
            masks[i] = b.u32(at + 4 * static_cast<std::size_t>(i));
        if (header == 40) table += 12;
    }
    const std::size_t entry = core ? 3 : 4;
    auto palette = [&](std::uint32_t index) -> COLORREF {
        // An index past the palette gives black.
        if (index >= count) return RGB(0, 0, 0);
        const std::size_t at = table + index * entry;
        return RGB(static_cast<int>(b.at(at + 2)), static_cast<int>(b.at(at + 1)),
                   static_cast<int>(b.at(at)));
    };

    ReferenceImage image{width, height,
                         std::vector<COLORREF>(static_cast<std::size_t>(width * height), 0)};
    // (x, y) with y counted from the bottom, as the file stores rows.
    auto set = [&](int x, int y, COLORREF color) {
        // Flips rows: with height 4, file row y = 0 lands in the last image row.
        image.pixels[static_cast<std::size_t>((height - 1 - y) * width + x)] = color;
    };
    std::uint32_t size = b.u32(34);
    // When the size is missing, it is derived from rows padded to 4 bytes. Example: width 5 at 24
    // bits gives (120 + 31) / 32 * 4 = 16 bytes per row.
    if (core || size == 0) size = static_cast<std::uint32_t>((width * bits + 31) / 32 * 4 * height);
    // Pixel data ends at the image size; what the file lacks is 0.
    const Bytes pixels{file.subspan(std::min<std::size_t>(offset, file.size()))
                           .first(std::min<std::size_t>(
                               size, file.size() - std::min<std::size_t>(offset, file.size())))};

    // RLE starts from palette entry 0 and walks rows bottom-up; top_down is not consulted here.
    if (compression == 1 || compression == 2) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                set(x, y, palette(0));
        std::size_t i = 0;
        int x = 0, y = 0;
        auto nibble = [&](std::uint32_t byte, int k) {
            // For RLE4, even k takes the high nibble and odd k the low one.
            return compression == 1 ? byte : (k % 2 == 0 ? byte >> 4 : byte & 15);
        };
        while (i + 1 < pixels.data.size()) {
            const int n = static_cast<int>(pixels.at(i));
            const std::uint32_t c = pixels.at(i + 1);
            i += 2;
            if (n > 0) {
                for (int k = 0; k < n; ++k)
                    set(x++, y, palette(nibble(c, k)));
            } else if (c == 0) {
                x = 0, ++y;
            } else if (c == 1) {
                break;
            } else if (c == 2) {
                if (i + 1 >= pixels.data.size()) break;
                x += static_cast<int>(pixels.at(i));
                y += static_cast<int>(pixels.at(i + 1));
                i += 2;
            } else {
                for (int k = 0; k < static_cast<int>(c); ++k) {
                    const std::size_t from =
                        i + (compression == 1 ? static_cast<std::size_t>(k)
                                              : static_cast<std::size_t>(k / 2));
                    set(x++, y, palette(nibble(pixels.at(from), k)));
                }
                const std::size_t used = compression == 1 ? c : (c + 1) / 2;
                // Absolute runs are padded to an even byte count. Example: an RLE4 run of 5 uses 3
                // bytes and skips 4.
                i += (used + 1) / 2 * 2;
            }
        }
        return image;
    }

    const std::size_t stride = static_cast<std::size_t>((width * bits + 31) / 32 * 4);
    for (int row = 0; row < height; ++row) {
        // Top-down files store the top row first, so row 0 maps to y = height - 1, which set puts
        // at the top.
        const int y = top_down ? height - 1 - row : row;
        const std::size_t start = static_cast<std::size_t>(row) * stride;
        for (int x = 0; x < width; ++x) {
            COLORREF color;
            if (bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x * bits);
                const std::uint32_t byte = pixels.at(start + bit / 8);
                // The leftmost pixel sits in the high bits. Example: at 4 bits, x = 1 gives bit 4
                // and shift 0, which is the low nibble.
                color = palette((byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
            } else if (bits == 24) {
                const std::size_t at = start + static_cast<std::size_t>(x) * 3;
                color = RGB(static_cast<int>(pixels.at(at + 2)),
                            static_cast<int>(pixels.at(at + 1)), static_cast<int>(pixels.at(at)));
            } else {
                const std::size_t at = start + static_cast<std::size_t>(x * bits / 8);
                const std::uint32_t value = bits == 16 ? pixels.u16(at) : pixels.u32(at);
                color = RGB(scale(value, masks[0]), scale(value, masks[1]), scale(value, masks[2]));
            }
            set(x, y, color);
        }
    }
    return image;
}

}  // namespace kova::testing
