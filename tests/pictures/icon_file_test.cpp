// The first image of an icon file, as the minimised window and the desktop show it, and
// damaged icon files.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pictures/icon_file.h"
#include "tests/pictures/icon_bytes.h"

namespace kova::testing {
namespace {

TEST(IconFileTest, ReadsTheFirstImageUprightWithItsMask) {
    for (const std::uint8_t count : {16, 0}) {  // 0: the image header's count
        const auto result = read_icon_image(icon_file(count));
        const auto* icon = std::get_if<IconImage>(&result);
        ASSERT_TRUE(icon) << int{count};
        EXPECT_EQ(icon->width, 2);
        EXPECT_EQ(icon->height, 2);
        // Both counts give a 16-entry palette.
        EXPECT_EQ(icon->info.bmiColors.size(), 16u);
        // ARGB, top row first; the top-right pixel's mask bit leaves it with alpha 0.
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

// Names the case in gtest output instead of dumping its bytes.
void PrintTo(const DamagedIcon& c, std::ostream* out) {
    *out << c.name;
}

// Overwrites bytes of a fresh icon file from offset `at`; `entry_count` goes into the directory
// entry before the overwrite.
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
    // Offsets: 14 is the entry's image size, 18 its image offset, 22 the image header, 22 + 16 its
    // compression field and 22 + 32 its colour count, read there because the entry's count is 0;
    // cut(21) stops one byte short of the 22-byte directory. The 0x20000000 size, 512 MiB, also
    // runs past the end but is reported as TooLarge.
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
    // Copies into a buffer of exactly the file's size, so the span ends with the allocation and no
    // spare vector capacity hides a read past it.
    const auto exact = std::make_unique<std::uint8_t[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
    const auto result = read_icon_image({exact.get(), c.bytes.size()});
    ASSERT_TRUE(std::holds_alternative<IconFault>(result));
    EXPECT_EQ(std::get<IconFault>(result), c.fault);
}

// Each case runs under its own name.
INSTANTIATE_TEST_SUITE_P(Files, DamagedIconTest, ::testing::ValuesIn(damaged_icons()),
                         [](const auto& param) { return param.param.name; });

TEST(IconFileTest, ShortRowsReadAsZeroAndTheMaskAsOpaque) {
    auto bytes = icon_file();
    // An image that claims fewer bytes than its rows need: what is missing reads as 0.
    bytes[14] = static_cast<std::uint8_t>(40 + 64 + 4);
    // 108 bytes is the header, the 64-byte palette and one 4-byte row: the bottom colour row only,
    // with no top row and no mask.
    const auto result = read_icon_image(bytes);
    const auto* icon = std::get_if<IconImage>(&result);
    ASSERT_TRUE(icon);
    // icon_argb gives rows top first, so index 2 is the bottom-left pixel.
    const auto pixels = icon_argb(*icon);
    EXPECT_EQ(pixels[2], 0xFFFF0000u);  // bottom row kept
    EXPECT_EQ(pixels[0], 0xFFFF0000u);  // top row: index 0, red, opaque
}

}  // namespace
}  // namespace kova::testing
