// Bitmaps written as BMP files and read back: colour ones at 24 bits, monochrome ones at
// 1 bit, several in one stream.
#include <gtest/gtest.h>

#include "pictures/bitmap_dib.h"
#include "pictures/bmp_writer.h"
#include "pictures/dib_conversion.h"
#include "tests/pictures/bmp_bytes.h"
#include "tests/pictures/loaded_picture.h"

namespace kova {
namespace {

using testing::BmpBytes;

class BmpWriterTest : public ::testing::Test {
  protected:
    BmpWriterTest() : screen_(gdi_.CreateCompatibleDC({})) {}

    // The bytes written for the picture `bytes` loads into.
    std::vector<std::uint8_t> saved(const std::vector<std::uint8_t>& bytes) {
        const auto read = std::get<BmpRead>(read_dib(bytes));
        const platform::HBITMAP bitmap = convert_dib(gdi_, screen_, read.dib);
        const auto dib = dib_of_bitmap(gdi_, screen_, bitmap);
        EXPECT_TRUE(dib);
        return dib ? bmp_file_bytes(*dib) : std::vector<std::uint8_t>{};
    }

    platform::Gdi gdi_;
    platform::HDC screen_;
};

// 3 x 2 at 4 bits: an odd width, so the 24-bit rows are padded.
const std::vector<std::uint8_t> kColourFile = BmpBytes{
    .width = 3,
    .height = 2,
    .bits = 4,
    .color_count = 3,
    .colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}},
    .pixels = {0x01, 0x20, 0, 0, 0x21, 0x00, 0,
               0}}.build();

TEST_F(BmpWriterTest, ColourBitmapIsSavedAs24BitsAndReadsBackTheSame) {
    const auto bytes = saved(kColourFile);
    // 14 + 40 + two rows of 12 bytes + 4.
    ASSERT_EQ(bytes.size(), 82u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[2], 82);   // the file size counts the trailer
    EXPECT_EQ(bytes[10], 54);  // pixel offset
    EXPECT_EQ(bytes[28], 24);  // bits per pixel
    EXPECT_EQ(bytes[34], 24);  // image size

    const auto read = std::get<BmpRead>(read_dib(bytes));
    EXPECT_EQ(read.end, 78u);  // the trailer follows
    const auto again = testing::load_picture(gdi_, bytes);
    const auto original = testing::load_picture(gdi_, kColourFile);
    ASSERT_TRUE(again && original);
    EXPECT_EQ(again->pixels, original->pixels);
}

TEST_F(BmpWriterTest, MonochromeBitmapIsSavedAtOneBit) {
    const auto file = BmpBytes{
        .width = 9,
        .height = 2,
        .bits = 1,
        .colors = {{0, 0, 0}, {255, 255, 255}},
        .pixels = {0b10100000, 0b10000000, 0, 0, 0x0F, 0, 0,
                   0}}.build();
    const auto bytes = saved(file);
    ASSERT_EQ(bytes.size(), 14u + 40 + 8 + 8 + 4);
    EXPECT_EQ(bytes[28], 1);
    EXPECT_EQ(bytes[10], 62);
    const auto again = testing::load_picture(gdi_, bytes);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->bits_per_pixel, 1);
    EXPECT_EQ(again->pixels, testing::load_picture(gdi_, file)->pixels);
}

TEST_F(BmpWriterTest, PicturesWrittenOneAfterAnotherReadBackInOrder) {
    const auto first = saved(kColourFile);
    const auto second = saved(BmpBytes{.width = 1, .bits = 24, .pixels = {1, 2, 3, 0}}.build());
    std::vector<std::uint8_t> stream = first;
    stream.insert(stream.end(), second.begin(), second.end());
    const auto one = std::get<BmpRead>(read_dib(stream));
    EXPECT_EQ(one.dib.info.bmiHeader.biWidth, 3);
    const std::size_t next = one.end + kBmpTrailerSize;
    EXPECT_EQ(next, first.size());
    const auto two = std::get<BmpRead>(read_dib(std::span(stream).subspan(next)));
    EXPECT_EQ(two.dib.info.bmiHeader.biWidth, 1);
    EXPECT_EQ(two.dib.bits[0], 1);
}

TEST_F(BmpWriterTest, NoBitmapGivesNoDib) {
    EXPECT_FALSE(dib_of_bitmap(gdi_, screen_, platform::HBITMAP{}));
}

}  // namespace
}  // namespace kova
