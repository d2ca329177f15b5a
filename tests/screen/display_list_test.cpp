// The DisplayList grows by 512 bytes whenever fewer than 512 are free before a record.
#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace kova::testing {
namespace {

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
    const std::vector<std::uint8_t> expected = {'L', 0x34, 0x12, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(list.block.begin(), list.block.begin() + 12), expected);
}

}  // namespace
}  // namespace kova::testing
