// The DisplayList grows by 512 bytes whenever fewer than 512 are free before a record,
// and further until a larger record fits whole.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/session.h"

namespace kova::testing {
namespace {

// Reserving with 512 bytes free keeps the block at 512. After a byte, a word and a double, 1 + 2 +
// 8 = 11 bytes are used and 501 are free, so the next reserve grows the block to 1024.
TEST(DisplayList, GrowsOnlyWhenFewerThan512BytesAreFree) {
    Session session;
    Runtime& rt = session.rt();
    NewDisplayList(rt, 0);
    const DisplayList& list = rt.display_lists.lists[0];
    ReserveDisplayList(rt);
    EXPECT_EQ(list.block.size(), 512u);  // exactly 512 free: no growth
    AppendByte(rt, 'L');
    AppendWord(rt, 0x1234);
    AppendDouble(rt, 1.0);
    ReserveDisplayList(rt);
    EXPECT_EQ(list.block.size(), 1024u);
    EXPECT_EQ(list.used, 11u);
    // The word is held low byte first, 0x34 then 0x12, and 1.0 as its eight IEEE bytes lowest
    // first, ending 0xF0 0x3F; the twelfth byte, one past used, must read zero.
    const std::vector<std::uint8_t> expected = {'L', 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(list.block.begin(), list.block.begin() + 12), expected);
}

// used is written into the list before the reserve, record is the size passed to
// ReserveDisplayList, and capacity is the block size expected afterwards.
struct GrowthCase {
    std::size_t used;
    std::size_t record;  // 0: the ordinary margin
    std::size_t capacity;
};

void PrintTo(const GrowthCase& c, std::ostream* os) {
    *os << c.used << " used, record of " << c.record;
}

class DisplayListGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(DisplayListGrowth, KeepsThe512ByteMarginAndFitsLargerRecordsWhole) {
    Session session;
    Runtime& rt = session.rt();
    NewDisplayList(rt, 0);
    DisplayList& list = rt.display_lists.lists[0];
    list.used = GetParam().used;
    ReserveDisplayList(rt, GetParam().record);
    EXPECT_EQ(list.block.size(), GetParam().capacity);
}

// With 500 used and a 600-byte record, 1024 leaves 524 free, still short, so the block grows once
// more to 1536; from empty, a 1500-byte record steps through 512, 1024 and 1536.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayListGrowth,
                         ::testing::Values(GrowthCase{0, 0, 512},      // 512 free
                                           GrowthCase{1, 0, 1024},     // 511 free
                                           GrowthCase{0, 600, 1024},   // a long text
                                           GrowthCase{0, 1500, 1536},  // grown three steps
                                           GrowthCase{500, 600, 1536}));

TEST(DisplayList, ALongTextIsRecordedWhole) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(R"(
.variables 8
.var X double 0
10 OP_LET X [20 100 600 FN_SPACE FN_DRAW_TEXT]
spin:
20 OP_GOTO spin
)")));
    ASSERT_FALSE(session.run_at_most(2000));
    const DisplayList& list = session.rt().display_lists.lists[0];
    // The T record takes 21 bytes before its text (the letter, two words and two doubles), then
    // the 600 spaces at 21 to 620 and the zero at 621, so 622 bytes are used.
    ASSERT_EQ(list.used, 622u);
    EXPECT_EQ(list.block[0], 'T');
    EXPECT_EQ(list.block[21], ' ');
    EXPECT_EQ(list.block[620], ' ');
    EXPECT_EQ(list.block[621], 0);
    EXPECT_GE(list.block.size() - list.used, 1u);
}

}  // namespace
}  // namespace kova::testing
