// Sprites over the main window: what a move uncovers comes back from the drawing beneath,
// the sprite moved last lies on top, hidden sprites are neither drawn nor hit, and a sprite
// never given a slot is drawn once but not repainted.
#include <gtest/gtest.h>

#include <string>

#include "tests/pictures/bmp_bytes.h"
#include "tests/pictures/picture_colors.h"
#include "tests/pictures/picture_program.h"

namespace kova::testing {
namespace {

using namespace platform;

constexpr COLORREF kLine = RGB(0xA8, 0, 0);  // colour 4

class Sprites : public PictureProgram {
  protected:
    // RED is a picture red above green, BLUE one all blue; they load into slots 2 and 3.
    void start(const std::string& program) {
        const Rgb red{255, 0, 0};
        const Rgb green{0, 255, 0};
        const Rgb blue{0, 0, 255};
        PictureProgram::start(
            R"(
.variables 80
.var A double 0
.var B double 8
.var C double 16
.var D double 24
.var E double 32
.var F double 40
.var T double 48
1 OP_LET T ["RED" 2 FN_LOAD_BITMAP] | OP_LET T ["BLUE" 3 FN_LOAD_BITMAP]
)" + program + R"(
spin:
999 OP_GOTO spin
)",
            {{"RED", write_temp_file(striped_bmp({red, red, green, green}), ".bmp")},
             {"BLUE", write_temp_file(striped_bmp({blue, blue, blue, blue}), ".bmp")}});
    }
};

TEST_F(Sprites, AMoveRepaintsTheStripItLeftAndHitsStopAtTheRightAndBottomEdges) {
    start(R"(
10 OP_LINE [0 12 40 12 4 0 0]
20 OP_LET A [5 2 FN_SPRITE_BITMAP] | OP_LET T [10 10 5 FN_MOVE_SPRITE]
30 OP_LET B [15 10 5 FN_MOVE_SPRITE]
40 OP_LET C [16 12 0 FN_SPRITE_HIT] | OP_LET D [14 12 0 FN_SPRITE_HIT]
50 OP_LET E [18 13 5 FN_SPRITE_HIT] | OP_LET F [19 13 5 FN_SPRITE_HIT]
60 OP_LET T [18 14 5 FN_SPRITE_HIT]
)");
    EXPECT_EQ(number(0), 5);   // the sprite number
    EXPECT_EQ(number(8), 15);  // x
    EXPECT_EQ(number(16), 5);
    EXPECT_EQ(number(24), 0);
    EXPECT_EQ(number(32), -1);
    EXPECT_EQ(number(40), 0);
    EXPECT_EQ(number(48), 0);
    // The strip left behind shows the line and the white beneath again.
    EXPECT_EQ(at(10, 12), kLine);
    EXPECT_EQ(at(14, 12), kLine);
    EXPECT_EQ(at(10, 10), kWhite);
    EXPECT_EQ(at(14, 13), kWhite);
    EXPECT_EQ(at(15, 10), kRed);
    EXPECT_EQ(at(18, 13), kGreen);
    EXPECT_EQ(at(19, 12), kLine);
    // Sprites are not recorded: only the line is in the drawing, yet a repaint shows them.
    EXPECT_EQ(session_.rt().display_lists.lists[0].used, 10u);
    repaint();
    EXPECT_EQ(at(15, 12), kGreen);
    EXPECT_EQ(at(14, 12), kLine);
}

TEST_F(Sprites, TheSpriteMovedLastLiesOnTopAndIsHitInTheOverlap) {
    start(R"(
10 OP_LET T [1 2 FN_SPRITE_BITMAP] | OP_LET T [2 3 FN_SPRITE_BITMAP]
20 OP_LET T [50 50 1 FN_MOVE_SPRITE] | OP_LET T [52 52 2 FN_MOVE_SPRITE]
30 OP_LET A [53 53 0 FN_SPRITE_HIT] | OP_LET T [50 50 1 FN_MOVE_SPRITE]
40 OP_LET B [53 53 0 FN_SPRITE_HIT] | OP_LET C [55 55 0 FN_SPRITE_HIT]
50 OP_LET D [53 53 2 FN_SPRITE_HIT]
)");
    EXPECT_EQ(number(0), 2);
    EXPECT_EQ(number(8), 1);
    EXPECT_EQ(number(16), 2);  // outside sprite 1
    EXPECT_EQ(number(24), -1);
    EXPECT_EQ(at(53, 53), kGreen);
    EXPECT_EQ(at(55, 55), kBlue);
    repaint();  // the order holds in a repaint too
    EXPECT_EQ(at(53, 53), kGreen);
    EXPECT_EQ(at(55, 55), kBlue);
    EXPECT_EQ(at(50, 50), kRed);
}

TEST_F(Sprites, AHiddenSpriteIsRepaintedAwayAndMissedUntilShownAgain) {
    start(R"(
10 OP_LINE [0 32 40 32 4 0 0]
20 OP_LET T [7 2 FN_SPRITE_BITMAP] | OP_LET T [30 30 7 FN_MOVE_SPRITE]
30 OP_LET T [8 3 FN_SPRITE_BITMAP] | OP_LET T [60 30 8 FN_MOVE_SPRITE]
40 OP_LET A [7 0 FN_SPRITE_BITMAP] | OP_LET T [8 0 FN_SPRITE_BITMAP]
50 OP_LET B [31 31 7 FN_SPRITE_HIT] | OP_LET C [31 31 0 FN_SPRITE_HIT]
60 OP_LET T [8 3 FN_SPRITE_BITMAP] | OP_LET T [60 30 8 FN_MOVE_SPRITE]
70 OP_LET D [61 31 0 FN_SPRITE_HIT]
)");
    EXPECT_EQ(number(0), 7);
    EXPECT_EQ(number(8), 0);
    EXPECT_EQ(number(16), 0);
    EXPECT_EQ(number(24), 8);
    EXPECT_EQ(at(30, 30), kWhite);
    EXPECT_EQ(at(33, 32), kLine);
    EXPECT_EQ(at(60, 30), kBlue);
    repaint();
    EXPECT_EQ(at(30, 30), kWhite);
    EXPECT_EQ(at(60, 30), kBlue);
}

TEST_F(Sprites, ASpriteNeverGivenASlotIsDrawnOnceButNotRepainted) {
    start(R"(
10 OP_LET T ["RED" 0 FN_LOAD_BITMAP]
20 OP_LET A [70 70 9 FN_MOVE_SPRITE] | OP_LET B [71 71 9 FN_SPRITE_HIT]
)");
    EXPECT_EQ(number(0), 70);
    EXPECT_EQ(number(8), -1);  // as large as the bitmap it drew
    EXPECT_EQ(at(70, 70), kRed);
    repaint();
    EXPECT_EQ(at(70, 70), kWhite);
}

TEST_F(Sprites, NumbersOutsideTheTableDoNothing) {
    start(R"(
10 OP_LET A [50 2 FN_SPRITE_BITMAP] | OP_LET B [20 20 50 FN_MOVE_SPRITE]
20 OP_LET C [21 21 50 FN_SPRITE_HIT] | OP_LET D [-1 2 FN_SPRITE_BITMAP]
30 OP_LET E [20 20 -1 FN_MOVE_SPRITE] | OP_LET F [21 21 0 FN_SPRITE_HIT]
)");
    EXPECT_EQ(number(0), 50);
    EXPECT_EQ(number(8), 20);
    EXPECT_EQ(number(16), 0);
    EXPECT_EQ(number(24), -1);
    EXPECT_EQ(number(32), 20);
    EXPECT_EQ(number(40), 0);
    EXPECT_EQ(at(20, 20), kWhite);
    EXPECT_TRUE(session_.rt().sprites.SpriteOrder.empty());
}

}  // namespace
}  // namespace kova::testing
