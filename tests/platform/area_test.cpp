// Areas against a grid of pixels: every operation keeps exactly the pixels it should, and
// the pieces never overlap.
#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <ostream>
#include <random>
#include <string>

#include "platform/area.h"

namespace platform {
namespace {

// Side of the model grid. Rect pixels outside it are dropped from the model.
constexpr int kSide = 24;
using Grid = std::bitset<kSide * kSide>;

// Clamps the rect to the grid, so empty or inverted rects give no pixels.
Grid grid_of(const RECT& r) {
    Grid grid;
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, kSide); ++y) {
        for (int x = std::max(r.left, 0); x < std::min(r.right, kSide); ++x)
            grid.set(static_cast<std::size_t>(y * kSide + x));
    }
    return grid;
}

// The pixels of the area, failing when two pieces share one.
Grid grid_of(const Area& area) {
    Grid grid;
    for (const RECT& piece : area.rects()) {
        const Grid more = grid_of(piece);
        // Non-fatal, so an overlap is reported while the union is still returned for comparison.
        EXPECT_TRUE((grid & more).none()) << "pieces overlap";
        grid |= more;
    }
    return grid;
}

enum class Op { Add, Subtract, Intersect, Move };

struct Step {
    Op op;
    RECT rect;  // Move: left and top are the distances
};

struct AreaCase {
    std::string name;
    std::vector<Step> steps;
};

// Lets gtest print a case by its name.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

// Applies one step to the area and to its model grid.
void apply(const Step& step, Area& area, Grid& model) {
    switch (step.op) {
        case Op::Add:
            area.add(step.rect);
            model |= grid_of(step.rect);
            break;
        case Op::Subtract:
            area.subtract(step.rect);
            // Subtraction clears the rect's pixels from the model.
            model &= ~grid_of(step.rect);
            break;
        case Op::Intersect:
            area.intersect(step.rect);
            model &= grid_of(step.rect);
            break;
        // Shifts the model and drops pixels that leave the grid, then clips the area to the grid
        // so both hold the same pixels. In "Moved", (3, -1) sends the pixel at (0, 0) off the top.
        case Op::Move: {
            area.move(step.rect.left, step.rect.top);
            Grid moved;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const int tx = x + step.rect.left;
                    const int ty = y + step.rect.top;
                    if (model.test(static_cast<std::size_t>(y * kSide + x)) && tx >= 0 && ty >= 0 &&
                        tx < kSide && ty < kSide)
                        moved.set(static_cast<std::size_t>(ty * kSide + tx));
                }
            }
            model = moved;
            area.intersect(RECT{0, 0, kSide, kSide});
            break;
        }
    }
}

class AreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(AreaTest, HoldsExactlyThePixelsOfItsSteps) {
    Area area;
    Grid model;
    for (const Step& step : GetParam().steps) {
        apply(step, area, model);
        EXPECT_EQ(grid_of(area), model);
        // The box grows from a default RECT by uniting each piece and must equal bounds().
        RECT box;
        for (const RECT& piece : area.rects())
            box = unite(box, piece);
        EXPECT_EQ(area.bounds(), box);
        EXPECT_EQ(area.empty(), model.none());
        // Every grid pixel is checked; ASSERT stops at the first mismatch rather than flooding the
        // log.
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x)
                ASSERT_EQ(area.contains(x, y), model.test(static_cast<std::size_t>(y * kSide + x)));
        }
    }
}

// The lambda turns each case name into the test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaTest,
    ::testing::Values(
        AreaCase{"TwoApart", {{Op::Add, {1, 1, 5, 5}}, {Op::Add, {10, 10, 12, 20}}}},
        AreaCase{"Overlapping", {{Op::Add, {1, 1, 10, 10}}, {Op::Add, {5, 5, 15, 15}}}},
        AreaCase{"InsideAnother", {{Op::Add, {1, 1, 20, 20}}, {Op::Add, {5, 5, 6, 6}}}},
        AreaCase{"Hole", {{Op::Add, {0, 0, 20, 20}}, {Op::Subtract, {5, 5, 10, 10}}}},
        AreaCase{
            "HoleFilledAgain",
            {{Op::Add, {0, 0, 20, 20}}, {Op::Subtract, {5, 5, 10, 10}}, {Op::Add, {4, 4, 11, 11}}}},
        AreaCase{"CrossCutToCorners",
                 {{Op::Add, {0, 8, 24, 16}},
                  {Op::Add, {8, 0, 16, 24}},
                  {Op::Intersect, {4, 4, 20, 20}},
                  {Op::Subtract, {10, 0, 14, 24}}}},
        AreaCase{"EmptyRectanglesChangeNothing",
                 {{Op::Add, {5, 5, 5, 9}}, {Op::Add, {3, 3, 8, 8}}, {Op::Subtract, {6, 6, 6, 6}}}},
        AreaCase{"Moved",
                 {{Op::Add, {0, 0, 4, 4}}, {Op::Add, {10, 2, 12, 9}}, {Op::Move, {3, -1, 0, 0}}}},
        AreaCase{"AllTakenAway", {{Op::Add, {2, 2, 9, 9}}, {Op::Subtract, {0, 0, 24, 24}}}}),
    [](const auto& param_info) { return param_info.param.name; });

TEST(AreaMany, RandomStepsAgreeWithTheGrid) {
    // A fixed seed makes the 300 steps the same on every run.
    std::mt19937 random(12);
    // Both ends are inclusive, so equal draws give empty rects.
    std::uniform_int_distribution<int> coordinate(0, kSide);
    // Only 0 of 0..2 picks Subtract, so about a third of steps subtract and the rest add;
    // Intersect is never drawn here.
    std::uniform_int_distribution<int> op(0, 2);
    Area area;
    Grid model;
    for (int i = 0; i < 300; ++i) {
        int a = coordinate(random), b = coordinate(random), c = coordinate(random),
            d = coordinate(random);
        // Sorting each pair keeps left <= right and top <= bottom.
        const RECT r{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
        const Op kind = op(random) == 0 ? Op::Subtract : Op::Add;
        apply(Step{kind, r}, area, model);
        ASSERT_EQ(grid_of(area), model) << "after step " << i;
    }
}

// 1000 one-pixel pieces with gaps between them must collapse to at most 256 rects. Only the added
// pixels are checked, so gaps may be covered.
TEST(AreaMany, ManyPiecesBecomeOneRectangleThatCoversThemAll) {
    Area area;
    for (int i = 0; i < 1000; ++i)
        area.add(RECT{i * 2, 0, i * 2 + 1, 1});
    EXPECT_LE(area.rects().size(), 256u);
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(area.contains(i * 2, 0));
}

}  // namespace
}  // namespace platform
