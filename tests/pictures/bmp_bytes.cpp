/*
 * Builds BMP bytes from the fields of BmpBytes: the info header in the form header_size asks for,
 * then the colours, the gap, an optional 14-byte file header in front, and the pixels exactly as
 * given. Nothing is checked or padded, so tests can also write damaged files.
 */
#include "tests/pictures/bmp_bytes.h"

namespace kova::testing {
namespace {

// Little endian, low byte first: 0x1234 at size 2 gives 0x34, 0x12.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> BmpBytes::build() const {
    std::vector<std::uint8_t> header;
    put(header, header_size, 4);
    if (header_size == 12) {
        put(header, static_cast<std::uint32_t>(width), 2);
        put(header, static_cast<std::uint32_t>(height), 2);
        put(header, planes, 2);
        put(header, bits, 2);
    } else {
        put(header, static_cast<std::uint32_t>(width), 4);
        put(header, static_cast<std::uint32_t>(height), 4);
        put(header, planes, 2);
        put(header, bits, 2);
        put(header, compression, 4);
        put(header, image_size, 4);
        put(header, 2835, 4);
        put(header, 2835, 4);
        put(header, color_count, 4);
        put(header, 0, 4);
        for (std::uint32_t mask : masks)
            put(header, mask, 4);
        // Pads up to header_size so the masks sit inside V4 and V5 headers. A smaller header_size
        // cuts nothing.
        while (header.size() < header_size)
            header.push_back(0);
    }
    for (const Rgb& color : colors) {
        header.push_back(color.blue);
        header.push_back(color.green);
        header.push_back(color.red);
        if (header_size != 12) header.push_back(0);
    }
    header.insert(header.end(), gap, 0xEE);
    std::vector<std::uint8_t> out;
    if (file_header) {
        // The pixel offset counts the file header, info header, colours and gap. The file size
        // field adds the pixels.
        const auto offset = static_cast<std::uint32_t>(14 + header.size());
        out = {'B', 'M'};
        put(out, offset + static_cast<std::uint32_t>(pixels.size()), 4);
        put(out, 0, 4);
        put(out, offset, 4);
    }
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<std::uint8_t> striped_bmp(std::array<Rgb, 4> rows) {
    std::vector<std::uint8_t> pixels;
    // Rows go in from the last, since a BMP with positive height stores the bottom row first. Four
    // pixels of 3 bytes fill 12 bytes, already a multiple of 4.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), {row->blue, row->green, row->red});
    }
    return BmpBytes{.width = 4, .height = 4, .bits = 24, .pixels = pixels}.build();
}

}  // namespace kova::testing
