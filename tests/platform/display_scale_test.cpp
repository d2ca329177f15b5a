// The default enlargement of desktop windows for desktops of several sizes.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/backends/display_scale.h"

namespace platform {
namespace {

// A desktop size and the scale expected for it.
struct ScaleCase {
    POINT desktop;
    int scale;
};

// Lets a failing case be named by its desktop size.
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.desktop.x << " x " << c.desktop.y;
}

class DefaultScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DefaultScale, LeavesAtLeast1280By960) {
    EXPECT_EQ(default_scale(GetParam().desktop), GetParam().scale);
}

// The cases expect the largest scale whose 1280 by 960 multiple fits both sides: 2560 x 1440 stays
// at 1 because 1440 is under 1920, 20000 square stops at 8, and a zero desktop still gets 1.
INSTANTIATE_TEST_SUITE_P(Desktops, DefaultScale,
                         ::testing::Values(ScaleCase{{800, 600}, 1}, ScaleCase{{1920, 1080}, 1},
                                           ScaleCase{{2560, 1440}, 1}, ScaleCase{{2560, 1920}, 2},
                                           ScaleCase{{3840, 2160}, 2}, ScaleCase{{3840, 2880}, 3},
                                           ScaleCase{{20000, 20000}, 8}, ScaleCase{{0, 0}, 1}));

}  // namespace
}  // namespace platform
