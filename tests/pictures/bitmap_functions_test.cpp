// The bitmap functions in a running program: loading into slots, drawing with its M
// record, stretching and mirroring without a record, deleting, and a saved drawing put
// back after CLS.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/pictures/bmp_bytes.h"
#include "tests/pictures/picture_colors.h"
#include "tests/pictures/picture_program.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

using namespace platform;

// 4 x 2: top row red red green green, bottom row blue blue black black.
std::string picture_file() {
    return write_temp_file(BmpBytes{.width = 4,
                                    .height = 2,
                                    .bits = 24,
                                    .pixels = {255, 0, 0,   255, 0, 0,   0, 0,   0, 0, 0,   0,  //
                                               0,   0, 255, 0,   0, 255, 0, 255, 0, 0, 255, 0}}
                               .build(),
                           ".bmp");
}

class BitmapFunctions : public PictureProgram {
  protected:
    void start(const std::string& source) {
        PictureProgram::start(source, {{"PICTURE", picture_file()}});
    }
};

TEST_F(BitmapFunctions, DrawnPictureIsRecordedAndComesBackFromASavedDrawingAfterCls) {
    start(R"(
.variables 32
.var R double 0
.var D string 8
.var T double 16
.var S double 24
10 OP_LET R ["PICTURE" 3 FN_LOAD_BITMAP] | OP_LET T [10 40 3 FN_DRAW_BITMAP]
20 OP_LET S [100 40 108 44 3 FN_STRETCH_BITMAP]
30 OP_LET D [FN_DISPLAY_LIST] | OP_CLS | OP_LET S [D FN_SET_DRAWING]
spin:
40 OP_GOTO spin
)");
    EXPECT_EQ(number(0), -1);
    EXPECT_EQ(number(16), 10);  // the first argument unchanged
    EXPECT_EQ(number(24), -1);
    const auto& list = session_.rt().display_lists.lists[0];
    ASSERT_GE(list.used, 7u);
    const std::vector<std::uint8_t> record(list.block.begin(), list.block.begin() + 7);
    EXPECT_EQ(record, (std::vector<std::uint8_t>{'M', 10, 0, 40, 0, 3, 0}));
    EXPECT_EQ(at(10, 40), kRed);
    EXPECT_EQ(at(12, 40), kGreen);
    EXPECT_EQ(at(11, 41), kBlue);
    EXPECT_EQ(at(13, 41), kBlack);
    EXPECT_EQ(at(14, 40), kWhite);
    EXPECT_EQ(at(100, 40), kWhite);  // the stretched copy is not in the drawing
}

TEST_F(BitmapFunctions, StretchMirrorsAndIsGoneAfterARepaint) {
    start(R"(
.variables 8
.var T double 0
10 OP_LET T ["PICTURE" 1 FN_LOAD_BITMAP]
20 OP_LET T [108 10 100 14 1 FN_STRETCH_BITMAP] | OP_LET T [20 10 24 6 1 FN_STRETCH_BITMAP]
spin:
30 OP_GOTO spin
)");
    // Twice as large and mirrored left to right: red on the right, green on the left.
    EXPECT_EQ(at(107, 10), kRed);
    EXPECT_EQ(at(104, 10), kRed);
    EXPECT_EQ(at(103, 11), kGreen);
    EXPECT_EQ(at(100, 13), kBlack);
    EXPECT_EQ(at(107, 13), kBlue);
    EXPECT_EQ(at(108, 10), kWhite);
    // Upside down: the top row lowest.
    EXPECT_EQ(at(20, 9), kRed);
    EXPECT_EQ(at(20, 6), kBlue);
    repaint();
    EXPECT_EQ(at(107, 10), kWhite);
    EXPECT_EQ(at(20, 6), kWhite);
}

TEST_F(BitmapFunctions, FailedLoadsKeepTheSlotAndSlotsOutsideTheTableAreEmpty) {
    start(R"(
.variables 48
.var A double 0
.var B double 8
.var C double 16
.var D double 24
.var E double 32
.var T double 40
10 OP_LET A ["PICTURE" 2 FN_LOAD_BITMAP] | OP_LET B ["no such file.bmp" 2 FN_LOAD_BITMAP]
20 OP_LET C ["PICTURE" 12 FN_LOAD_BITMAP] | OP_LET T [30 50 12 FN_DRAW_BITMAP]
30 OP_LET T [10 50 2 FN_DRAW_BITMAP] | OP_LET D [12 FN_DELETE_BITMAP]
40 OP_LET E [2 FN_DELETE_BITMAP] | OP_LET T [50 50 2 FN_DRAW_BITMAP]
spin:
50 OP_GOTO spin
)");
    EXPECT_EQ(number(0), -1);
    EXPECT_EQ(number(8), 0);
    EXPECT_EQ(number(16), 0);
    EXPECT_EQ(number(24), -1);
    EXPECT_EQ(number(32), -1);
    EXPECT_EQ(at(10, 50), kRed);    // slot 2 kept its picture
    EXPECT_EQ(at(30, 50), kWhite);  // slot 12 holds nothing
    EXPECT_EQ(at(50, 50), kWhite);  // deleted
    // Three M records, the empty slots' too.
    EXPECT_EQ(session_.rt().display_lists.lists[0].used, 21u);
}

// A picture's name is a DOS name: found in the current folder whatever its case; a drive
// that is not mapped and a device give no picture.
TEST_F(BitmapFunctions, NamesAreFoundThroughTheDrivesAndTheCurrentFolder) {
    TempFolder drive;
    std::filesystem::create_directories(drive.path() / "Art");
    std::filesystem::copy_file(picture_file(), drive.path() / "Art" / "Sunset.bmp");
    drive_c_ = drive.path().string();
    start(R"(
.variables 32
.var A double 0
.var B double 8
.var C double 16
10 OP_CHDIR ["ART"] | OP_LET A ["sunset.BMP" 2 FN_LOAD_BITMAP]
20 OP_LET B ["Q:\\SUNSET.BMP" 3 FN_LOAD_BITMAP] | OP_LET C ["NUL" 4 FN_LOAD_BITMAP]
spin:
30 OP_GOTO spin
)");
    EXPECT_EQ(number(0), -1);
    EXPECT_EQ(number(8), 0);
    EXPECT_EQ(number(16), 0);
}

}  // namespace
}  // namespace kova::testing
