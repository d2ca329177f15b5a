/*
 * Checks that Surface::move copies a rectangle of pixels by an offset and writes only inside the
 * clip. Each case fills a 6 x 5 surface with y * 10 + x, moves it, and compares the whole picture.
 * A second test checks that pixels in a very large surface are still addressed by their row and
 * column.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"

namespace platform {
namespace {

// A 6 x 5 surface whose pixel (x, y) holds the value y * 10 + x, moved as a case says;
// the expected picture lists the values row by row.
struct MoveCase {
    // Also serves as the gtest case name through case_name, so it must be unique and contain only
    // letters, digits or underscores.
    std::string name;
    // Source rectangle; right and bottom are exclusive, as kAll {0, 0, 6, 5} covering the whole 6
    // x 5 surface shows.
    RECT area;
    int dx;
    int dy;
    // Only destination pixels inside both this rectangle and the surface change; every other pixel
    // keeps its filled value.
    RECT clip;
    // Indexed [y][x], so it compares directly with seen.
    std::vector<std::vector<int>> expected;
};

// Lets gtest print a failing parameter as its name instead of the raw bytes of RECTs and vectors.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.name;
}

std::string case_name(const testing::TestParamInfo<MoveCase>& info) {
    return info.param.name;
}

class SurfaceMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(SurfaceMoveTest, MovesThePixelsInsideTheClipOnly) {
    const MoveCase& c = GetParam();
    Surface surface(6, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x)
            surface.set_pixel(x, y, static_cast<COLORREF>(y * 10 + x));
    }
    // Overlapping moves must read each source pixel before it is overwritten. In DownTwoRows, row
    // 4 expects 20..25 (the old row 2); copying in place from the top down would have overwritten
    // row 2 with row 0 first.
    surface.move(c.area, c.dx, c.dy, c.clip);
    // Five rows of six, the same shape as expected.
    std::vector<std::vector<int>> seen(5, std::vector<int>(6));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x)
            seen[y][x] = static_cast<int>(surface.pixel(x, y));
    }
    EXPECT_EQ(seen, c.expected);
}

const RECT kAll{0, 0, 6, 5};

// In RightAndUpInsideAnArea the destination is x 2..4, y 0..2, clipped to x 2..3, y 1..2, so (2,1)
// gets (1,2) = 21. In AreaPartlyOffTheSurface only destination row 0 has a source on the surface
// (row 4). Rows 1..4 would read rows 5..8, so they stay as filled. A move whose destination misses
// the surface changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, SurfaceMoveTest,
                         testing::Values(MoveCase{"UpOneRow",
                                                  kAll,
                                                  0,
                                                  -1,
                                                  kAll,
                                                  {{10, 11, 12, 13, 14, 15},
                                                   {20, 21, 22, 23, 24, 25},
                                                   {30, 31, 32, 33, 34, 35},
                                                   {40, 41, 42, 43, 44, 45},
                                                   {40, 41, 42, 43, 44, 45}}},
                                         MoveCase{"DownTwoRows",
                                                  kAll,
                                                  0,
                                                  2,
                                                  kAll,
                                                  {{0, 1, 2, 3, 4, 5},
                                                   {10, 11, 12, 13, 14, 15},
                                                   {0, 1, 2, 3, 4, 5},
                                                   {10, 11, 12, 13, 14, 15},
                                                   {20, 21, 22, 23, 24, 25}}},
                                         MoveCase{"RightAndUpInsideAnArea",
                                                  RECT{1, 1, 4, 4},
                                                  1,
                                                  -1,
                                                  RECT{1, 1, 4, 4},
                                                  {{0, 1, 2, 3, 4, 5},
                                                   {10, 11, 21, 22, 14, 15},
                                                   {20, 21, 31, 32, 24, 25},
                                                   {30, 31, 32, 33, 34, 35},
                                                   {40, 41, 42, 43, 44, 45}}},
                                         MoveCase{"LeftClippedToTwoRows",
                                                  kAll,
                                                  -2,
                                                  0,
                                                  RECT{0, 3, 6, 5},
                                                  {{0, 1, 2, 3, 4, 5},
                                                   {10, 11, 12, 13, 14, 15},
                                                   {20, 21, 22, 23, 24, 25},
                                                   {32, 33, 34, 35, 34, 35},
                                                   {42, 43, 44, 45, 44, 45}}},
                                         MoveCase{"AreaPartlyOffTheSurface",
                                                  RECT{-3, -3, 9, 9},
                                                  0,
                                                  -4,
                                                  RECT{-10, -10, 20, 20},
                                                  {{40, 41, 42, 43, 44, 45},
                                                   {10, 11, 12, 13, 14, 15},
                                                   {20, 21, 22, 23, 24, 25},
                                                   {30, 31, 32, 33, 34, 35},
                                                   {40, 41, 42, 43, 44, 45}}},
                                         MoveCase{"MovedOffTheSurfaceEntirely",
                                                  kAll,
                                                  0,
                                                  9,
                                                  kAll,
                                                  {{0, 1, 2, 3, 4, 5},
                                                   {10, 11, 12, 13, 14, 15},
                                                   {20, 21, 22, 23, 24, 25},
                                                   {30, 31, 32, 33, 34, 35},
                                                   {40, 41, 42, 43, 44, 45}}}),
                         case_name);

// The rows of a surface past 2 GB, as a program's largest window makes: the last pixel
// lies where its row and column say.
TEST(SurfaceTest, RowsPastTwoGigabytes) {
    // 32767 * 16400 = 537,378,800 pixels. The last pixel's index is 16399 * 32767 + 32766 =
    // 537,378,799.
    Surface surface(32767, 16400, RGB(0, 0, 255));
    surface.set_pixel(32766, 16399, RGB(255, 0, 0));
    EXPECT_EQ(surface.pixel(32766, 16399), RGB(255, 0, 0));
    // The left neighbour keeps the fill colour, so set_pixel wrote exactly one pixel.
    EXPECT_EQ(surface.pixel(32765, 16399), RGB(0, 0, 255));
    // The origin still has the constructor's fill colour, so the write did not wrap around to the
    // start of the pixels.
    EXPECT_EQ(surface.pixel(0, 0), RGB(0, 0, 255));
}

}  // namespace
}  // namespace platform
