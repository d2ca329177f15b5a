/*
 * Rewrites pixel rows into the bottom-up forms the conversion takes. masks_usable validates colour
 * masks, direct_to_rgb24 unpacks 16- and 32-bit pixels through channel_level into 24-bit rows, and
 * flip_rows reorders the rows of a top-down DIB. stored_row maps each output row to the row the
 * header stores, and byte_at makes input that runs short read as zero pixels.
 */
#include "pictures/dib_rows.h"

#include <bit>
#include <cstdlib>

#include "platform/gdi/dib.h"

namespace kova {
namespace {

std::uint8_t byte_at(std::span<const std::uint8_t> bits, std::size_t at) {
    return at < bits.size() ? bits[at] : 0;
}

std::size_t stride_of(int width, int bits_per_pixel) {
    // Rounds rows up to 4-byte multiples: width 5 at 24 bits is 120 bits, (120 + 31) / 32 * 4 = 16
    // bytes.
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits_per_pixel) + 31) / 32 *
           4;
}

// Row r of the bottom-up result is stored row r of a bottom-up DIB, the mirror of a top-down.
std::size_t stored_row(const platform::BITMAPINFOHEADER& header, int row) {
    const int height = std::abs(header.biHeight);
    // For a top-down picture of height 3, output row 0 comes from stored row 2.
    return static_cast<std::size_t>(header.biHeight > 0 ? row : height - 1 - row);
}

}  // namespace

bool masks_usable(const ColorMasks& masks, int bits_per_pixel) {
    // Computed in 64 bits so 32-bit pixels do not shift by the full width; 16 bits give 0xFFFF.
    const std::uint64_t pixel_bits = (std::uint64_t{1} << bits_per_pixel) - 1;
    std::uint32_t seen = 0;
    for (const std::uint32_t mask : masks) {
        if (mask == 0 || (mask & ~pixel_bits) != 0 || (mask & seen) != 0) return false;
        // The mask shifted down to bit 0 must have the form 2^n - 1: 0x7C00 becomes 0x1F and 0x1F
        // & 0x20 is 0, but 0x5 & 0x6 is 4, which means a gap.
        const std::uint32_t run = mask >> std::countr_zero(mask);
        if ((run & (run + 1)) != 0) return false;  // a gap inside the mask
        seen |= mask;
    }
    return true;
}

std::uint8_t channel_level(std::uint32_t pixel, std::uint32_t mask) {
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    const std::uint64_t value = (pixel & mask) >> shift;
    // Expects a nonzero mask, as masks_usable ensures. A 5-bit value of 16 gives (16 * 255 + 15) /
    // 31 = 132.
    return static_cast<std::uint8_t>((value * 255 + top / 2) / top);
}

std::uint64_t rgb24_image_size(int width, int height) {
    return static_cast<std::uint64_t>(stride_of(width, 24)) * static_cast<std::uint64_t>(height);
}

std::vector<std::uint8_t> direct_to_rgb24(std::span<const std::uint8_t> bits,
                                          const platform::BITMAPINFOHEADER& header,
                                          const ColorMasks& masks) {
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    const int bytes = header.biBitCount / 8;
    const std::size_t from_stride = stride_of(width, header.biBitCount);
    const std::size_t to_stride = stride_of(width, 24);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(rgb24_image_size(width, height)), 0);
    for (int row = 0; row < height; ++row) {
        const std::size_t from_row = stored_row(header, row) * from_stride;
        std::uint8_t* to = out.data() + static_cast<std::size_t>(row) * to_stride;
        for (int x = 0; x < width; ++x) {
            const std::size_t at = from_row + static_cast<std::size_t>(x * bytes);
            std::uint32_t pixel = 0;
            // The pixel is assembled little-endian, and the channels are written blue, green, red,
            // since the masks are listed red, green, blue.
            for (int i = bytes - 1; i >= 0; --i)
                pixel = pixel << 8 | byte_at(bits, at + static_cast<std::size_t>(i));
            *to++ = channel_level(pixel, masks[2]);
            *to++ = channel_level(pixel, masks[1]);
            *to++ = channel_level(pixel, masks[0]);
        }
    }
    return out;
}

std::vector<std::uint8_t> flip_rows(std::span<const std::uint8_t> bits,
                                    const platform::BITMAPINFOHEADER& header) {
    const int height = std::abs(header.biHeight);
    const std::size_t stride = platform::dib_stride(header.biWidth, header.biBitCount);
    std::vector<std::uint8_t> out(stride * static_cast<std::size_t>(height), 0);
    for (int row = 0; row < height; ++row) {
        const std::size_t from = stored_row(header, row) * stride;
        // Bytes beyond the input read as 0.
        for (std::size_t i = 0; i < stride; ++i)
            out[static_cast<std::size_t>(row) * stride + i] = byte_at(bits, from + i);
    }
    return out;
}

}  // namespace kova
