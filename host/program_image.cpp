/*
 * Parses a program image: three little-endian header words, then exactly CodeSize code bytes, with
 * zeros wherever the input ends early.
 */
#include "host/program_image.h"

#include <algorithm>

namespace kova {
namespace {

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
    const auto byte = [&](std::size_t i) -> std::uint16_t {
        return i < bytes.size() ? bytes[i] : 0;
    };
    // Bytes past the end read as 0: {0x10, 0x02} gives 0x0210 = 528, and {0x10} alone gives 16.
    return static_cast<std::uint16_t>(byte(offset) | (byte(offset + 1) << 8));
}

}  // namespace

ProgramImage parse_program_image(std::span<const std::uint8_t> bytes) {
    ProgramImage image;
    image.CodeSize = word_at(bytes, 0);
    image.VariableSize = word_at(bytes, 2);
    image.DataStart = word_at(bytes, 4);
    image.code.assign(image.CodeSize, 0);
    if (bytes.size() > kImageHeaderSize) {
        const std::size_t present =
            std::min<std::size_t>(bytes.size() - kImageHeaderSize, image.CodeSize);
        std::copy_n(bytes.begin() + kImageHeaderSize, present, image.code.begin());
    }
    return image;
}

}  // namespace kova
