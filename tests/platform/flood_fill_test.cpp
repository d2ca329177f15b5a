// Flood fill through a clip of many pieces: hidden pixels are neither filled nor crossed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/raster.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

// White background, red border and blue fill colours.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Pictures row by row: '.' a shown white pixel, '#' a shown border pixel, 'o' a white pixel
// outside the clip; in the expected picture 'F' is a pixel the fill turned blue.
struct FillCase {
    std::string name;
    std::vector<std::string> picture;
    POINT origin;
    // Adding origin to seed gives the pixel on the surface.
    POINT seed;  // logical
    // The value flood_fill is expected to return.
    bool filled;
    std::vector<std::string> expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FloodFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, FillsTheShownPixelsReachableWithoutCrossingHiddenOnes) {
    const FillCase& c = GetParam();
    const int height = static_cast<int>(c.picture.size());
    // Width comes from the first row, so every row must be as long.
    const int width = static_cast<int>(c.picture[0].size());
    Surface surface(width, height);
    Area clip;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // '#' is painted red and every cell but 'o' becomes its own 1 by 1 clip rectangle, so
            // the clip has many pieces.
            const char cell = c.picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (cell == '#') surface.set_pixel(x, y, kRed);
            if (cell != 'o') clip.add(RECT{x, y, x + 1, y + 1});
        }
    }
    Canvas canvas{surface, c.origin, clip};

    // The fill spreads over pixels that are not the red border colour, painting them blue.
    EXPECT_EQ(flood_fill(canvas, c.seed, kRed, kBlue), c.filled);

    // Blue pixels are marked 'F' in a copy of the picture, so any mismatch shows as a picture.
    std::vector<std::string> seen = c.picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (surface.pixel(x, y) == kBlue)
                seen[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'F';
        }
    }
    EXPECT_EQ(seen, c.expected);
}

// The hidden column stops the fill at x = 3; round the hidden block the fill reaches column 7 over
// row 0; a seed walled in by border and hidden pixels fills only itself; origin 4,1 plus seed 1,-1
// starts at pixel 5,0; a seed on a hidden or border pixel fills nothing and returns false.
INSTANTIATE_TEST_SUITE_P(Clips, FloodFillTest,
                         testing::Values(FillCase{"a_hidden_column_stops_the_fill",
                                                  {"...o....", "...o....", "...o...."},
                                                  {0, 0},
                                                  {0, 1},
                                                  true,
                                                  {"FFFo....", "FFFo....", "FFFo...."}},
                                         FillCase{"the_fill_goes_round_a_hidden_block",
                                                  {"........", ".oooo.#.", ".oooo.#.", "......#."},
                                                  {0, 0},
                                                  {0, 0},
                                                  true,
                                                  {"FFFFFFFF", "FooooF#F", "FooooF#F", "FFFFFF#F"}},
                                         FillCase{"hidden_pixels_and_border_together_enclose",
                                                  {"..#.....", "..#oo...", "..#.o...", "..##o..."},
                                                  {0, 0},
                                                  {3, 2},
                                                  true,
                                                  {"..#.....", "..#oo...", "..#Fo...", "..##o..."}},
                                         FillCase{"the_origin_moves_the_seed",
                                                  {"...o....", "...o....", "...o...."},
                                                  {4, 1},
                                                  {1, -1},
                                                  true,
                                                  {"...oFFFF", "...oFFFF", "...oFFFF"}},
                                         FillCase{"a_seed_outside_the_clip_fills_nothing",
                                                  {"...o....", "...o....", "...o...."},
                                                  {0, 0},
                                                  {3, 1},
                                                  false,
                                                  {"...o....", "...o....", "...o...."}},
                                         FillCase{"a_seed_on_the_border_fills_nothing",
                                                  {"...#....", "...#....", "...#...."},
                                                  {0, 0},
                                                  {3, 0},
                                                  false,
                                                  {"...#....", "...#....", "...#...."}}),
                         kova::testing::CaseName{});

}  // namespace
}  // namespace platform
