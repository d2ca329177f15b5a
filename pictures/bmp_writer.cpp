/*
 * Serialises a Dib as BMP bytes. put appends little-endian fields, and bmp_file_bytes writes the
 * file header and a new 40-byte information header, then the colour table, the rows and the zero
 * trailer.
 */
#include "pictures/bmp_writer.h"

namespace kova {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

// Lowest byte first: 0x1234 with size 4 appends 34 12 00 00.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> bmp_file_bytes(const Dib& dib) {
    const platform::BITMAPINFOHEADER& header = dib.info.bmiHeader;
    // Each colour entry takes 4 bytes in the output.
    const auto colors_size = static_cast<std::uint32_t>(dib.info.bmiColors.size() * 4);
    const auto block_size = static_cast<std::uint32_t>(kInfoHeaderSize + colors_size +
                                                       dib.bits.size() + kBmpTrailerSize);
    std::vector<std::uint8_t> out;
    out.reserve(kBmpFileHeaderSize + block_size);
    put(out, kBmpSignature, 2);
    put(out, static_cast<std::uint32_t>(kBmpFileHeaderSize) + block_size, 4);
    put(out, 0, 4);
    // The pixel offset is 14 + 40 + the colour bytes; 2 entries give 62, so the rows follow the
    // table directly.
    put(out, static_cast<std::uint32_t>(kBmpFileHeaderSize) + kInfoHeaderSize + colors_size, 4);
    put(out, kInfoHeaderSize, 4);
    put(out, static_cast<std::uint32_t>(header.biWidth), 4);
    put(out, static_cast<std::uint32_t>(header.biHeight), 4);
    put(out, header.biPlanes, 2);
    put(out, header.biBitCount, 2);
    put(out, header.biCompression, 4);
    // The image size and colour count come from the vectors rather than the header, so the header
    // agrees with the bytes written after it.
    put(out, static_cast<std::uint32_t>(dib.bits.size()), 4);
    put(out, static_cast<std::uint32_t>(header.biXPelsPerMeter), 4);
    put(out, static_cast<std::uint32_t>(header.biYPelsPerMeter), 4);
    put(out, static_cast<std::uint32_t>(dib.info.bmiColors.size()), 4);
    put(out, header.biClrImportant, 4);
    for (const platform::RGBQUAD& color : dib.info.bmiColors) {
        out.insert(out.end(), {color.rgbBlue, color.rgbGreen, color.rgbRed, color.rgbReserved});
    }
    out.insert(out.end(), dib.bits.begin(), dib.bits.end());
    out.insert(out.end(), kBmpTrailerSize, 0);
    return out;
}

}  // namespace kova
