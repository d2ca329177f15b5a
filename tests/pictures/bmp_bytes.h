// Small BMP files and packed DIBs put together byte by byte for the tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kova::testing {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

struct BmpBytes {
    std::uint32_t header_size = 40;  // 12, 40, 108, 124 or any other for damaged files
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bits = 8;
    std::uint32_t compression = 0;
    std::uint32_t image_size = 0;   // written as given
    std::uint32_t color_count = 0;  // written as given; `colors` are written regardless
    std::vector<Rgb> colors{};
    std::vector<std::uint32_t> masks{};  // behind a 40-byte header, inside a V4 or V5 one
    std::vector<std::uint8_t> pixels{};
    bool file_header = true;
    std::uint32_t gap = 0;  // bytes between the colour table and the pixels, skipped by the offset

    std::vector<std::uint8_t> build() const;
};

// A 4 x 4 BMP of 24 bits, each row of one colour, top row first.
std::vector<std::uint8_t> striped_bmp(std::array<Rgb, 4> rows);

}  // namespace kova::testing
