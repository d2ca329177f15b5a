// Pictures in a random-access file: two written one after another read back in order, a
// saved one is a BMP that ImageMagick reads, and whatever is not an open random-access
// file, an empty slot or a damaged picture gives 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/pictures/bmp_bytes.h"
#include "tests/pictures/picture_colors.h"
#include "tests/pictures/picture_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/xvfb.h"

namespace kova::testing {
namespace {

using namespace platform;

// A 4 x 4 picture of 24 bits: 14 + 40 + 4 rows of 12 bytes + the 4-byte trailer.
constexpr int kSavedSize = 14 + 40 + 48 + 4;

class BitmapFiles : public PictureProgram {
  protected:
    void start(const std::string& program) {
        drive_c_ = folder_.path().string();
        PictureProgram::start(
            R"(
.variables 64
.var A double 0
.var B double 8
.var C double 16
.var D double 24
.var E double 32
.var F double 40
.var G double 48
.var T double 56
1 OP_LET T ["STRIPES" 2 FN_LOAD_BITMAP] | OP_LET T ["BLUE" 3 FN_LOAD_BITMAP]
)" + program + R"(
spin:
999 OP_GOTO spin
)",
            {{"STRIPES",
              write_temp_file(striped_bmp({kRedRow, kRedRow, kGreenRow, kGreenRow}), ".bmp")},
             {"BLUE",
              write_temp_file(striped_bmp({kBlueRow, kBlueRow, kBlueRow, kBlueRow}), ".bmp")}});
    }
    // The one file the program made.
    std::vector<std::uint8_t> made_file() {
        // Takes whichever entry the folder lists first, so the folder must hold only the one file
        // the program wrote.
        const auto entry = *std::filesystem::directory_iterator(folder_.path());
        std::ifstream in(entry.path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // STRIPES is red, red, green, green from the top. BLUE is blue throughout.
    static constexpr Rgb kRedRow{255, 0, 0};
    static constexpr Rgb kGreenRow{0, 255, 0};
    static constexpr Rgb kBlueRow{0, 0, 255};
    TempFolder folder_;
};

TEST_F(BitmapFiles, TwoPicturesWrittenOneAfterAnotherReadBackInOrder) {
    // Slots 2 and 3 are written to file 1 and the file is rewound. Three reads then fill slots 5,
    // 6 and 7, and the third finds the file used up.
    start(R"(
10 OP_OPEN ["R"] [1] ["PICS.DAT"] [64]
20 OP_LET A [1 2 FN_WRITE_BITMAP] | OP_LET B [1 3 FN_WRITE_BITMAP] | OP_LET T [1 0 FN_FILE_SEEK]
30 OP_LET C [1 5 FN_READ_BITMAP] | OP_LET D [1 6 FN_READ_BITMAP] | OP_LET E [1 7 FN_READ_BITMAP]
40 OP_LET T [10 10 5 FN_DRAW_BITMAP] | OP_LET T [20 10 6 FN_DRAW_BITMAP] | OP_CLOSE [1]
)");
    // A write gives the number of bytes it wrote, 106 for a 4 x 4 picture at 24 bits. A successful
    // read gives -1.
    EXPECT_EQ(number(0), kSavedSize);
    EXPECT_EQ(number(8), kSavedSize);
    EXPECT_EQ(number(16), -1);
    EXPECT_EQ(number(24), -1);
    EXPECT_EQ(number(32), 0);  // nothing more in the file
    // Slot 5 holds the stripes: red on its top row at y 10, green by y 13. Slot 6 is blue, and x
    // 24 is past its 4 pixels, so white.
    EXPECT_EQ(at(10, 10), kRed);
    EXPECT_EQ(at(13, 13), kGreen);
    EXPECT_EQ(at(20, 10), kBlue);
    EXPECT_EQ(at(24, 10), kWhite);

    const std::vector<std::uint8_t> saved = made_file();
    ASSERT_EQ(saved.size(), 2u * kSavedSize);
    if (!on_path("identify")) GTEST_SKIP() << "needs ImageMagick's identify";
    // The first 106 bytes alone must be a BMP that identify reads as 4 by 4 with a depth of 8 per
    // channel.
    const std::string first = write_temp_file({saved.begin(), saved.begin() + kSavedSize}, ".bmp");
    EXPECT_EQ(run("identify -format '%w %h %z' " + first + " 2>&1"), "4 4 8");
}

TEST_F(BitmapFiles, AMonochromePictureIsSavedWithOneBit) {
    // 1 bit, black then white: a monochrome bitmap.
    const std::string mono = write_temp_file(
        BmpBytes{.width = 4,
                 .height = 4,
                 .bits = 1,
                 .colors = {{0, 0, 0}, {255, 255, 255}},
                 .pixels = {0x50, 0, 0, 0, 0xA0, 0, 0, 0, 0x50, 0, 0, 0, 0xA0, 0, 0, 0}}
            .build(),
        ".bmp");
    // Loads the one-bit file into slot 4 by its DOS name and writes it as the first picture of
    // file 1.
    start("10 OP_LET T [\"" + temp_dos_name(mono) +
          "\" 4 FN_LOAD_BITMAP] | OP_OPEN [\"R\"] [1] [\"MONO.DAT\"] [64]\n"
          "20 OP_LET A [1 4 FN_WRITE_BITMAP] | OP_CLOSE [1]\n");
    // 14 + 40 + two colours + 4 rows of 4 bytes + 4.
    EXPECT_EQ(number(0), 14 + 40 + 8 + 16 + 4);
    if (!on_path("identify")) GTEST_SKIP() << "needs ImageMagick's identify";
    const std::vector<std::uint8_t> saved = made_file();
    const std::string path = write_temp_file(saved, ".bmp");
    // Depth 1 shows the picture was saved at one bit with its two-colour table, not widened.
    EXPECT_EQ(run("identify -format '%w %h %z' " + path + " 2>&1"), "4 4 1");
}

// Whatever is not an open random-access file, an empty slot, a slot outside 0 to 9 or a
// damaged picture gives 0, and a failed read leaves the slot's picture.
TEST_F(BitmapFiles, FailuresGiveZero) {
    start(R"(
10 OP_OPEN ["R"] [1] ["PICS.DAT"] [64] | OP_OPEN ["O"] [2] ["TEXT.TXT"] [0]
20 OP_LET A [3 2 FN_WRITE_BITMAP] | OP_LET B [2 2 FN_WRITE_BITMAP] | OP_LET C [1 7 FN_WRITE_BITMAP]
30 OP_LET D [1 12 FN_WRITE_BITMAP] | OP_LET E [1 2 FN_READ_BITMAP] | OP_LET F [3 2 FN_READ_BITMAP]
40 OP_LET T [1 2 FN_WRITE_BITMAP] | OP_LET T [1 0 FN_FILE_SEEK] | OP_LET G [1 12 FN_READ_BITMAP]
50 OP_LET T [10 10 2 FN_DRAW_BITMAP] | OP_CLOSE [1] | OP_CLOSE [2]
)");
    for (const std::size_t offset : {0, 8, 16, 24, 32, 40, 48})
        EXPECT_EQ(number(offset), 0) << "variable at " << offset;
    EXPECT_EQ(at(10, 10), kRed);  // slot 2 kept its picture
}

struct DamagedPicture {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const DamagedPicture& c, std::ostream* out) {
    *out << c.name;
}

class DamagedPictures : public BitmapFiles, public ::testing::WithParamInterface<DamagedPicture> {};

// The bytes are in place before the program starts, and the program opens them under the DOS name
// DAMAGED.DAT.
TEST_P(DamagedPictures, ReadAsZero) {
    const std::vector<std::uint8_t>& bytes = GetParam().bytes;
    std::ofstream(folder_.path() / "damaged.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    start(R"(
10 OP_OPEN ["R"] [1] ["DAMAGED.DAT"] [64] | OP_LET A [1 2 FN_READ_BITMAP] | OP_CLOSE [1]
20 OP_LET T [10 10 2 FN_DRAW_BITMAP]
)");
    EXPECT_EQ(number(0), 0);
    EXPECT_EQ(at(10, 10), kRed);
}

// A 24-bit 4 x 4 file cut to 34 bytes: the file header and half of the 40-byte info header.
std::vector<std::uint8_t> header_only() {
    auto bytes = BmpBytes{.width = 4, .height = 4, .bits = 24}.build();
    bytes.resize(14 + 20);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPictures,
                         ::testing::Values(DamagedPicture{"empty", {}},
                                           DamagedPicture{"text", {'h', 'e', 'l', 'l', 'o'}},
                                           DamagedPicture{"header_cut_short", header_only()},
                                           DamagedPicture{"header_size_64",
                                                          BmpBytes{.header_size = 64}.build()},
                                           DamagedPicture{"depth_7", BmpBytes{.bits = 7}.build()}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace kova::testing
