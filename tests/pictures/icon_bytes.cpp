/*
 * Builds a one-image icon file in memory: a 40-byte bitmap info header, a 16-entry palette, then
 * colour rows and mask rows, behind a 6-byte directory and one 16-byte entry.
 */
#include "tests/pictures/icon_bytes.h"

namespace kova::testing {
namespace {

// Appends the low `size` bytes of `value`, least significant first.
void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> icon_file(std::uint8_t entry_count) {
    std::vector<std::uint8_t> image;
    put(image, 40, 4);
    put(image, 2, 4);
    put(image, 4, 4);  // colour and mask rows
    put(image, 1, 2);
    put(image, 4, 2);
    for (int i = 0; i < 6; ++i)
        put(image, 0, 4);
    const std::vector<std::uint8_t> colors = {0,   0, 255, 0, 0,   255, 0,   0,
                                              255, 0, 0,   0, 255, 255, 255, 0};
    image.insert(image.end(), colors.begin(), colors.end());
    // Pads the palette with zero entries up to 16 colours, 64 bytes.
    image.resize(40 + 16 * 4, 0);
    const std::vector<std::uint8_t> rows = {0x01, 0, 0, 0, 0x23, 0, 0, 0,   // colours
                                            0x00, 0, 0, 0, 0x40, 0, 0, 0};  // mask
    image.insert(image.end(), rows.begin(), rows.end());

    std::vector<std::uint8_t> file = {0, 0, 1, 0, 1, 0};
    // Entry width, height, colour count and reserved byte; the image follows at offset 22, after
    // the 6 + 16 directory bytes.
    file.insert(file.end(), {2, 2, entry_count, 0});
    put(file, 1, 2);
    put(file, 4, 2);
    put(file, static_cast<std::uint32_t>(image.size()), 4);
    put(file, 22, 4);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

}  // namespace kova::testing
