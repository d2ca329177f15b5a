#include "platform/user/message_ring.h"

#include <gtest/gtest.h>

#include <deque>

namespace platform {
namespace {

MSG numbered(int n) {
    return MSG{HWND(static_cast<std::uint16_t>(n)), WM_COMMAND, static_cast<WPARAM>(n), n};
}

// Messages come out in the order they went in, also when the ring grows while its
// contents wrap round its end, and after it has been emptied and filled again.
TEST(MessageRing, KeepsOrderAcrossWrapsAndGrowth) {
    MessageRing ring;
    std::deque<int> expected;
    int next = 0;
    // More go in than come out each round: the ring fills up and grows while its first
    // message sits at a different place each time.
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 5 + round % 7; ++i) {
            ring.push_back(numbered(next));
            expected.push_back(next++);
        }
        for (int i = 0; i < 3 + round % 5 && !expected.empty(); ++i) {
            ASSERT_FALSE(ring.empty());
            EXPECT_EQ(ring.front().lParam, expected.front());
            EXPECT_EQ(ring.front().hwnd.value, expected.front());
            ring.pop_front();
            expected.pop_front();
        }
    }
    while (!expected.empty()) {
        ASSERT_FALSE(ring.empty());
        EXPECT_EQ(ring.front().wParam, expected.front());
        ring.pop_front();
        expected.pop_front();
    }
    EXPECT_TRUE(ring.empty());
    ring.push_back(numbered(7));
    EXPECT_EQ(ring.front().lParam, 7);
}

}  // namespace
}  // namespace platform
