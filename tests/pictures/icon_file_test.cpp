// The first image of an icon file, as the minimised window and the desktop show it, and
// damaged icon files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pictures/icon_file.h"

namespace kova {
namespace {

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 2 x 2 icon of 4 bits: colour rows bottom first (red green / blue white), mask rows
// with the top-right pixel transparent.
std::vector<std::uint8_t> icon_file(std::uint8_t entry_count = 16) {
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
    image.resize(40 + 16 * 4, 0);
    const std::vector<std::uint8_t> rows = {0x01, 0, 0, 0, 0x23, 0, 0, 0,   // colours
                                            0x00, 0, 0, 0, 0x40, 0, 0, 0};  // mask
    image.insert(image.end(), rows.begin(), rows.end());

    std::vector<std::uint8_t> file = {0, 0, 1, 0, 1, 0};
    file.insert(file.end(), {2, 2, entry_count, 0});
    put(file, 1, 2);
    put(file, 4, 2);
    put(file, static_cast<std::uint32_t>(image.size()), 4);
    put(file, 22, 4);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

TEST(IconFileTest, ReadsTheFirstImageUprightWithItsMask) {
    for (const std::uint8_t count : {16, 0}) {  // 0: the image header's count
        const auto result = read_icon_image(icon_file(count));
        const auto* icon = std::get_if<IconImage>(&result);
        ASSERT_TRUE(icon) << int{count};
        EXPECT_EQ(icon->width, 2);
        EXPECT_EQ(icon->height, 2);
        EXPECT_EQ(icon->info.bmiColors.size(), 16u);
        const std::vector<std::uint32_t> expected = {0xFF0000FF, 0x00FFFFFF, 0xFFFF0000,
                                                     0xFF00FF00};
        EXPECT_EQ(icon_argb(*icon), expected);
    }
}

struct DamagedIcon {
    std::string name;
    std::vector<std::uint8_t> bytes;
    IconFault fault;
};

void PrintTo(const DamagedIcon& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::uint8_t> changed(std::size_t at, std::vector<std::uint8_t> values,
                                  std::uint8_t entry_count = 16) {
    auto bytes = icon_file(entry_count);
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

std::vector<std::uint8_t> cut(std::size_t size) {
    auto bytes = icon_file();
    bytes.resize(size);
    return bytes;
}

std::vector<DamagedIcon> damaged_icons() {
    const std::size_t whole = icon_file().size();
    return {
        {"empty", {}, IconFault::Unreadable},
        {"no_entry", cut(6), IconFault::Unreadable},
        {"entry_cut_short", cut(21), IconFault::Unreadable},
        {"image_cut_short", cut(whole - 1), IconFault::Unreadable},
        {"offset_past_the_end", changed(18, {0xFF, 0xFF, 0xFF, 0x7F}), IconFault::Unreadable},
        {"image_size_past_the_end", changed(14, {0xFF, 0xFF, 0, 0}), IconFault::Unreadable},
        {"image_size_above_256_mib", changed(14, {0, 0, 0, 0x20}), IconFault::TooLarge},
        {"png_image", changed(22, {0x89, 'P', 'N', 'G'}), IconFault::Unreadable},
        {"header_size_beyond_the_image", changed(22, {0xFF, 0xFF, 0xFF, 0xFF}),
         IconFault::Unreadable},
        {"compressed_rows", changed(22 + 16, {1}), IconFault::Unreadable},
        {"colours_beyond_the_image", changed(22 + 32, {0xFF, 0xFF}, 0), IconFault::Unreadable},
        {"image_smaller_than_a_header", changed(14, {20, 0, 0, 0}), IconFault::Unreadable},
    };
}

class DamagedIconTest : public ::testing::TestWithParam<DamagedIcon> {};

TEST_P(DamagedIconTest, IsRefusedWithoutReadingBeyondTheFile) {
    const DamagedIcon& c = GetParam();
    const auto exact = std::make_unique<std::uint8_t[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
    const auto result = read_icon_image({exact.get(), c.bytes.size()});
    ASSERT_TRUE(std::holds_alternative<IconFault>(result));
    EXPECT_EQ(std::get<IconFault>(result), c.fault);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedIconTest, ::testing::ValuesIn(damaged_icons()),
                         [](const auto& param) { return param.param.name; });

TEST(IconFileTest, ShortRowsReadAsZeroAndTheMaskAsOpaque) {
    auto bytes = icon_file();
    // An image that claims fewer bytes than its rows need: what is missing reads as 0.
    bytes[14] = static_cast<std::uint8_t>(40 + 64 + 4);
    const auto result = read_icon_image(bytes);
    const auto* icon = std::get_if<IconImage>(&result);
    ASSERT_TRUE(icon);
    const auto pixels = icon_argb(*icon);
    EXPECT_EQ(pixels[2], 0xFFFF0000u);  // bottom row kept
    EXPECT_EQ(pixels[0], 0xFFFF0000u);  // top row: index 0, red, opaque
}

}  // namespace
}  // namespace kova
