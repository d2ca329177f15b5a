// The BMP reader and the conversion, on tiny files made here: every header form, depth
// and compression, the counts and sizes a file may leave 0, and damaged input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "pictures/bmp_fuzz_entry.h"
#include "pictures/bmp_reader.h"
#include "tests/pictures/bmp_bytes.h"
#include "tests/pictures/loaded_picture.h"

namespace kova {
namespace {

using platform::COLORREF;
using platform::RGB;
using testing::BmpBytes;
using testing::Rgb;

// Colours as COLORREF, the form in which the loaded picture's pixels are compared.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Red, green and blue as colour-table entries 0, 1 and 2.
const std::vector<Rgb> kThree = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Red, green, blue, then black up to `count` entries.
std::vector<Rgb> three_of(std::size_t count) {
    // resize pads with black entries, or below 3 drops from the end: three_of(2) is red and green.
    std::vector<Rgb> colors = kThree;
    colors.resize(count);
    return colors;
}

// A pixel to check. y counts from the top of the picture, so in an ordinary bottom-up file the
// first stored row has the largest y.
struct Probe {
    int x;
    int y;  // from the top
    COLORREF color;
};

// One file that must load: its bytes, the size it must report and the pixels to check.
struct LoadCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    int width;
    int height;
    std::vector<Probe> probes;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

// 3 x 2 at 4 bits: bottom row red green blue, top row blue green red.
const std::vector<std::uint8_t> kFourBitRows = {0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0};
// The first stored row is the bottom one, at y 1. Its bytes 0x01, 0x20 give nibbles 0, 1, 2, and
// two padding bytes bring the row to 4. The top row, 0x21, 0x00, gives 2, 1, 0.
const std::vector<Probe> kFourBitProbes = {{0, 1, kRed},  {1, 1, kGreen}, {2, 1, kBlue},
                                           {0, 0, kBlue}, {1, 0, kGreen}, {2, 0, kRed}};

std::vector<LoadCase> load_cases() {
    std::vector<LoadCase> cases;
    // A 12-byte core header, whose colour entries are three bytes each. All 16 entries are
    // written, as 4 bits implies.
    cases.push_back({"core_header_with_three_byte_colours",
                     BmpBytes{.header_size = 12,
                              .width = 3,
                              .height = 2,
                              .bits = 4,
                              .colors = three_of(16),
                              .pixels = kFourBitRows}
                         .build(),
                     3, 2, kFourBitProbes});
    // The same pixels behind a 40-byte header whose colour count and image size stay 0. The reader
    // must take 16 colours from the depth and work out the row size itself.
    cases.push_back(
        {"colour_count_and_image_size_zero",
         BmpBytes{
             .width = 3, .height = 2, .bits = 4, .colors = three_of(16), .pixels = kFourBitRows}
             .build(),
         3, 2, kFourBitProbes});
    // 14 + 12 + two 3-byte colours + 4 pixel bytes is 36 bytes. The top bit of 0x80 picks entry 1,
    // blue.
    cases.push_back({"core_file_under_54_bytes",
                     BmpBytes{.header_size = 12,
                              .bits = 1,
                              .colors = {{255, 0, 0}, {0, 0, 255}},
                              .pixels = {0x80, 0, 0, 0}}
                         .build(),
                     1,
                     1,
                     {{0, 0, kBlue}}});
    // Ten pixels need two bytes, padded to four. The bits 1011 0000 0100 0000, read from the top
    // bit, give entries 1, 0, 1, 1, 0, then 0 through x 8, then 1 at x 9.
    cases.push_back({"one_bit_rows_cross_a_byte",
                     BmpBytes{.width = 10,
                              .bits = 1,
                              .color_count = 2,
                              .colors = {{255, 0, 0}, {0, 0, 255}},
                              .pixels = {0b10110000, 0b01000000, 0, 0}}
                         .build(),
                     10,
                     1,
                     {{0, 0, kBlue},
                      {1, 0, kRed},
                      {2, 0, kBlue},
                      {3, 0, kBlue},
                      {4, 0, kRed},
                      {8, 0, kRed},
                      {9, 0, kBlue}}});
    // Six 0xEE bytes sit between the colours and the pixels. Only the pixel offset in the file
    // header says to skip them.
    cases.push_back(
        {"pixel_offset_skips_a_gap",
         BmpBytes{
             .width = 2, .color_count = 2, .colors = three_of(2), .pixels = {1, 0, 0, 0}, .gap = 6}
             .build(),
         2,
         1,
         {{0, 0, kGreen}, {1, 0, kRed}}});
    // Without a file header there is no offset, so the pixels must be found straight after the 2
    // colour entries.
    cases.push_back({"packed_dib_rows_follow_the_colours",
                     BmpBytes{.width = 2,
                              .color_count = 2,
                              .colors = three_of(2),
                              .pixels = {1, 0, 0, 0},
                              .file_header = false}
                         .build(),
                     2,
                     1,
                     {{0, 0, kGreen}, {1, 0, kRed}}});
    // Each pixel is stored blue, green, red. Three pixels make 9 bytes, padded to 12. The bottom
    // row gives red, green, blue; the top row gives white, black, red.
    cases.push_back({"twenty_four_bits_blue_green_red_and_padding",
                     BmpBytes{.width = 3,
                              .height = 2,
                              .bits = 24,
                              .pixels = {0,   0,   255, 0, 255, 0, 255, 0, 0,   0, 0, 0,  //
                                         255, 255, 255, 0, 0,   0, 0,   0, 255, 0, 0, 0}}
                         .build(),
                     3,
                     2,
                     {{0, 1, kRed},
                      {1, 1, kGreen},
                      {2, 1, kBlue},
                      {0, 0, kWhite},
                      {1, 0, kBlack},
                      {2, 0, kRed}}});
    // A negative height stores the top row first: entry 0, red, is at y 0, and entry 1, green, is
    // below it.
    cases.push_back({"top_down_rows",
                     BmpBytes{.height = -2,
                              .color_count = 2,
                              .colors = three_of(2),
                              .pixels = {0, 0, 0, 0, 1, 0, 0, 0}}
                         .build(),
                     1,
                     2,
                     {{0, 0, kRed}, {0, 1, kGreen}}});
    cases.push_back(
        {"indices_beyond_the_colour_table_are_black",
         BmpBytes{.width = 2, .color_count = 2, .colors = three_of(2), .pixels = {5, 1, 0, 0}}
             .build(),
         2,
         1,
         {{0, 0, kBlack}, {1, 0, kGreen}}});
    // 4 x 2 at 8 bits needs 8 bytes, but only the bottom row's 4 are given. The top row comes out
    // as entry 0, red.
    cases.push_back({"missing_pixel_bytes_are_colour_zero",
                     BmpBytes{.width = 4,
                              .height = 2,
                              .color_count = 2,
                              .colors = three_of(2),
                              .pixels = {1, 1, 1, 1}}
                         .build(),
                     4,
                     2,
                     {{0, 1, kGreen}, {3, 1, kGreen}, {0, 0, kRed}, {3, 0, kRed}}});
    // The masks sit inside a 108-byte V4 header. The little-endian words 0xF800 and 0x07E0 fill
    // the red and the green mask exactly.
    cases.push_back({"v4_header_with_565_masks",
                     BmpBytes{.header_size = 108,
                              .width = 2,
                              .bits = 16,
                              .compression = 3,
                              .masks = {0xF800, 0x07E0, 0x001F},
                              .pixels = {0x00, 0xF8, 0xE0, 0x07}}
                         .build(),
                     2,
                     1,
                     {{0, 0, kRed}, {1, 0, kGreen}}});
    // A 124-byte V5 header followed by a three-entry table: entry 2 is blue and entry 1 is green.
    cases.push_back({"v5_header_with_a_colour_table",
                     BmpBytes{.header_size = 124,
                              .width = 2,
                              .color_count = 3,
                              .colors = three_of(3),
                              .pixels = {2, 1, 0, 0}}
                         .build(),
                     2,
                     1,
                     {{0, 0, kBlue}, {1, 0, kGreen}}});
    // The 32-bit word is 0x1E140A00. The masks pick out 0x0A, 0x14 and 0x1E, so red 10, green 20,
    // blue 30.
    cases.push_back({"masks_behind_the_info_header_at_32_bits",
                     BmpBytes{.bits = 32,
                              .compression = 3,
                              .masks = {0x0000FF00, 0x00FF0000, 0xFF000000},
                              .pixels = {0, 10, 20, 30}}
                         .build(),
                     1,
                     1,
                     {{0, 0, RGB(10, 20, 30)}}});
    // Without masks, bits 10 to 14 are red, 5 to 9 green and 0 to 4 blue. So 0x7C00 is full red
    // and 0x001F full blue, while 0x0210 has 16 of 31 in green and in blue, which comes out as
    // 132.
    cases.push_back(
        {"sixteen_bits_without_masks_are_555",
         BmpBytes{.width = 3, .bits = 16, .pixels = {0x00, 0x7C, 0x1F, 0x00, 0x10, 0x02, 0, 0}}
             .build(),
         3,
         1,
         {{0, 0, kRed}, {1, 0, kBlue}, {2, 0, RGB(0, 132, 132)}}});
    // Bytes are blue, green, red and an unused fourth byte, here 99.
    cases.push_back({"thirty_two_bits_without_masks_ignore_the_top_byte",
                     BmpBytes{.bits = 32, .pixels = {30, 20, 10, 99}}.build(),
                     1,
                     1,
                     {{0, 0, RGB(10, 20, 30)}}});
    // Bottom row: 2 green, then a move over one pixel and up one row; there one blue at
    // x 3; the next row: an absolute run of blue red green. Skipped pixels take entry 0.
    cases.push_back({"rle8_runs_moves_and_skipped_pixels",
                     BmpBytes{.width = 4,
                              .height = 3,
                              .compression = 1,
                              .image_size = 18,
                              .color_count = 3,
                              .colors = kThree,
                              .pixels = {2, 1, 0, 2, 1, 1, 1, 2, 0, 0, 0, 3, 2, 0, 1, 0, 0, 1}}
                         .build(),
                     4,
                     3,
                     {{0, 2, kGreen},
                      {1, 2, kGreen},
                      {2, 2, kRed},
                      {3, 2, kRed},
                      {0, 1, kRed},
                      {3, 1, kBlue},
                      {0, 0, kBlue},
                      {1, 0, kRed},
                      {2, 0, kGreen},
                      {3, 0, kRed}}});
    // The run of 3 repeats the nibbles of 0x12 in turn, giving 1, 2, 1. The absolute run 0, 3
    // takes 3 nibbles from 0x20, 0x10, giving 2, 0, 1. Then 0, 1 ends the bitmap.
    cases.push_back({"rle4_nibbles_alternate",
                     BmpBytes{.width = 6,
                              .bits = 4,
                              .compression = 2,
                              .image_size = 8,
                              .color_count = 3,
                              .colors = kThree,
                              .pixels = {3, 0x12, 0, 3, 0x20, 0x10, 0, 1}}
                         .build(),
                     6,
                     1,
                     {{0, 0, kGreen},
                      {1, 0, kBlue},
                      {2, 0, kGreen},
                      {3, 0, kBlue},
                      {4, 0, kRed},
                      {5, 0, kGreen}}});
    return cases;
}

class BmpLoadTest : public ::testing::TestWithParam<LoadCase> {
  protected:
    platform::Gdi gdi_;
};

// Each file must load, report its size and match every probe.
TEST_P(BmpLoadTest, GivesThePixelsOfTheFile) {
    const LoadCase& c = GetParam();
    const auto picture = testing::load_picture(gdi_, c.bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    for (const Probe& probe : c.probes) {
        EXPECT_EQ(picture->at(probe.x, probe.y), probe.color)
            << "at " << probe.x << ", " << probe.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BmpLoadTest, ::testing::ValuesIn(load_cases()),
                         [](const auto& param) { return param.param.name; });

// What damaged or unusual input comes to: a fault of the reader, a refusal of the
// conversion, or a picture.
enum class Outcome { Loads, Truncated, HeaderSize, Format, Masks, TooLarge, NotConverted };

struct DamagedCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    Outcome outcome;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs the reader first and maps each fault to its outcome. Input the reader accepts goes on to
// the conversion, so NotConverted means the reader took the file but the conversion gave nothing.
Outcome outcome_of(std::span<const std::uint8_t> bytes, platform::Gdi& gdi) {
    const BmpResult result = read_dib(bytes);
    if (const auto* fault = std::get_if<BmpFault>(&result)) {
        switch (*fault) {
            case BmpFault::Truncated:
                return Outcome::Truncated;
            case BmpFault::HeaderSize:
                return Outcome::HeaderSize;
            case BmpFault::Format:
                return Outcome::Format;
            case BmpFault::Masks:
                return Outcome::Masks;
            case BmpFault::TooLarge:
                return Outcome::TooLarge;
        }
    }
    return load_bmp_for_fuzzing(gdi, bytes) ? Outcome::Loads : Outcome::NotConverted;
}

// Truncates, or pads with zeros when size is larger.
std::vector<std::uint8_t> cut(std::vector<std::uint8_t> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

// Overwrites four bytes at at with value, low byte first, so at + 4 must be within bytes. Offset
// 14 is the info header's size field, and offset 10 is the pixel offset.
std::vector<std::uint8_t> with_field(std::vector<std::uint8_t> bytes, std::size_t at,
                                     std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// A 2 x 1 picture at 8 bits with two colours that loads, its pixels picking green then red. Most
// damaged cases change one thing in it.
const BmpBytes kPlain{
    .width = 2, .color_count = 2, .colors = {{255, 0, 0}, {0, 255, 0}}, .pixels = {1, 0, 0, 0}};

// Copies kPlain and applies the change, so each case starts from the same loadable file.
BmpBytes plain_with(auto change) {
    BmpBytes bytes = kPlain;
    change(bytes);
    return bytes;
}

std::vector<DamagedCase> damaged_cases() {
    const auto plain = kPlain.build();
    const BmpBytes rle8{
        .width = 4, .compression = 1, .color_count = 2, .colors = {{255, 0, 0}, {0, 255, 0}}};
    // An RLE8 picture 4 wide and height rows high, with the given codes as its pixels.
    const auto rle_with = [&](std::vector<std::uint8_t> pixels, std::int32_t height = 1) {
        BmpBytes bytes = rle8;
        // Compressed rows need their size: 0 stands for the size of uncompressed ones.
        bytes.image_size = static_cast<std::uint32_t>(pixels.size());
        bytes.pixels = std::move(pixels);
        bytes.height = height;
        return bytes.build();
    };
    // A 1 x 1 picture at 16 bits whose masks each case supplies.
    const BmpBytes direct{.bits = 16, .compression = 3, .pixels = {0, 0, 0, 0}};
    const auto masks = [&](std::vector<std::uint32_t> values) {
        BmpBytes bytes = direct;
        bytes.masks = std::move(values);
        return bytes.build();
    };
    // A width or height of 16384 loads, while 16385 or -16385 is a format fault. 16384 x 16384 at
    // 24 bits is 768 MiB, too large. A pixel offset past the end and a cut colour table still
    // load, but cut masks are truncated. On the 4-wide RLE picture, a run, absolute run or move of
    // 5 leaves the row: the reader accepts these, but the conversion does not. Missing end marks
    // and codes cut by the data still load.
    return {
        {"empty", {}, Outcome::Truncated},
        {"thirteen_bytes", cut(plain, 13), Outcome::Truncated},
        {"file_header_only", cut(plain, 14), Outcome::Truncated},
        {"header_cut_short", cut(plain, 40), Outcome::Truncated},
        {"header_size_16", with_field(plain, 14, 16), Outcome::HeaderSize},
        {"header_size_64", with_field(plain, 14, 64), Outcome::HeaderSize},
        {"header_size_0", with_field(plain, 14, 0), Outcome::HeaderSize},
        {"planes_2", plain_with([](BmpBytes& b) { b.planes = 2; }).build(), Outcome::Format},
        {"two_bits", plain_with([](BmpBytes& b) { b.bits = 2; }).build(), Outcome::Format},
        {"sixty_four_bits", plain_with([](BmpBytes& b) { b.bits = 64; }).build(), Outcome::Format},
        {"rle8_at_four_bits",
         plain_with([](BmpBytes& b) { b.bits = 4, b.compression = 1; }).build(), Outcome::Format},
        {"rle4_at_eight_bits", plain_with([](BmpBytes& b) { b.compression = 2; }).build(),
         Outcome::Format},
        {"masks_at_eight_bits", plain_with([](BmpBytes& b) { b.compression = 3; }).build(),
         Outcome::Format},
        {"unknown_compression", plain_with([](BmpBytes& b) { b.compression = 6; }).build(),
         Outcome::Format},
        {"width_0", plain_with([](BmpBytes& b) { b.width = 0; }).build(), Outcome::Format},
        {"negative_width", plain_with([](BmpBytes& b) { b.width = -2; }).build(), Outcome::Format},
        {"width_16385", plain_with([](BmpBytes& b) { b.width = 16385; }).build(), Outcome::Format},
        {"height_0", plain_with([](BmpBytes& b) { b.height = 0; }).build(), Outcome::Format},
        {"height_minus_16385", plain_with([](BmpBytes& b) { b.height = -16385; }).build(),
         Outcome::Format},
        {"sides_of_16384_load_black",
         plain_with([](BmpBytes& b) { b.width = 16384, b.height = 2; }).build(), Outcome::Loads},
        {"colour_count_of_a_billion",
         plain_with([](BmpBytes& b) { b.color_count = 1u << 30; }).build(), Outcome::TooLarge},
        {"image_size_of_4_gib", plain_with([](BmpBytes& b) { b.image_size = 0xFFFFFFFF; }).build(),
         Outcome::TooLarge},
        {"computed_image_size_above_256_mib",
         plain_with([](BmpBytes& b) { b.width = 16384, b.height = 16384, b.bits = 24; }).build(),
         Outcome::TooLarge},
        {"pixel_offset_past_the_end", with_field(plain, 10, 0xFFFFFFFF), Outcome::Loads},
        {"colour_table_cut_short", cut(plain, 60), Outcome::Loads},
        {"masks_cut_short", cut(masks({0xF800, 0x07E0, 0x001F}), 60), Outcome::Truncated},
        {"mask_empty", masks({0xFF00, 0x00FF, 0}), Outcome::Masks},
        {"masks_overlap", masks({0xF800, 0x0FE0, 0x001F}), Outcome::Masks},
        {"mask_with_a_gap", masks({0xF000, 0x05E0, 0x001F}), Outcome::Masks},
        {"mask_wider_than_the_pixel", masks({0x1F800, 0x07E0, 0x001F}), Outcome::Masks},
        {"rle_run_past_the_row_end", rle_with({5, 1, 0, 1}), Outcome::NotConverted},
        {"rle_absolute_run_past_the_row_end", rle_with({0, 5, 1, 1, 1, 1, 1, 0, 0, 1}),
         Outcome::NotConverted},
        {"rle_move_past_the_row_end", rle_with({0, 2, 5, 0, 0, 1}), Outcome::NotConverted},
        {"rle_move_below_the_picture", rle_with({0, 2, 0, 2, 0, 1}), Outcome::NotConverted},
        {"rle_rows_past_the_top", rle_with({0, 0, 1, 1, 0, 1}), Outcome::NotConverted},
        {"rle_top_down", rle_with({4, 1, 0, 1}, -1), Outcome::Format},
        {"rle_without_end_mark", rle_with({4, 1}), Outcome::Loads},
        {"rle_absolute_run_cut_by_the_data", rle_with({0, 4, 1}), Outcome::Loads},
        {"rle_move_cut_by_the_data", rle_with({0, 2, 1}), Outcome::Loads},
    };
}

class BmpDamagedTest : public ::testing::TestWithParam<DamagedCase> {
  protected:
    platform::Gdi gdi_;
};

TEST_P(BmpDamagedTest, EndsAsExpectedWithoutReadingBeyondTheBytes) {
    const DamagedCase& c = GetParam();
    // An exact-size copy, so that a read past the end trips the sanitizers.
    const auto exact = std::make_unique<std::uint8_t[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
    // The span covers only the exact copy, so both the outcome and any read past the bytes are
    // checked.
    EXPECT_EQ(outcome_of({exact.get(), c.bytes.size()}, gdi_), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BmpDamagedTest, ::testing::ValuesIn(damaged_cases()),
                         [](const auto& param) { return param.param.name; });

TEST(BmpReaderTest, ReportsWhereThePixelRowsEnd) {
    const auto whole = kPlain.build();  // 14 + 40 + 8 bytes of colours + 4 of pixels
    auto read = std::get<BmpRead>(read_dib(whole));
    // 66 is the offset just past the pixel rows: one row of 2 bytes padded to 4 gives the image
    // size.
    EXPECT_EQ(read.end, 66u);
    EXPECT_EQ(read.dib.info.bmiHeader.biSizeImage, 4u);

    auto longer = whole;
    longer.insert(longer.end(), 10, 0x55);  // a second picture would follow
    // Bytes after the pixels do not move the end.
    EXPECT_EQ(std::get<BmpRead>(read_dib(longer)).end, 66u);

    // With the data cut to 64 bytes, the end stops at the data's end instead of 66.
    EXPECT_EQ(std::get<BmpRead>(read_dib(cut(whole, 64))).end, 64u);
}

// A file that leaves the colour count and image size at 0. The reader fills in 16 colours for 4
// bits, and 8 bytes for two rows of 3 pixels, each row 2 bytes padded to 4.
TEST(BmpReaderTest, FillsInTheCountAndTheSizeAFileLeavesZero) {
    const auto read = std::get<BmpRead>(
        read_dib(BmpBytes{.width = 3, .height = 2, .bits = 4, .colors = three_of(16)}.build()));
    const platform::BITMAPINFOHEADER& header = read.dib.info.bmiHeader;
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biClrUsed, 16u);
    EXPECT_EQ(header.biSizeImage, 8u);
    EXPECT_EQ(read.dib.info.bmiColors.size(), 16u);
    // bits holds 8 bytes though the file carries no pixels at all.
    EXPECT_EQ(read.dib.bits.size(), 8u);
}

}  // namespace
}  // namespace kova
