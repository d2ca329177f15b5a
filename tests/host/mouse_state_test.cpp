// The left button's messages as the mouse functions read them.
#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace kova::testing {
namespace {

TEST(MouseState, DoubleClickLeavesTheLatchAtMinusTwoAndTheButtonUp) {
    Session session;
    // The program sleeps in a loop, so the main window exists and handles the messages sent to it.
    ASSERT_TRUE(session.start_image(assemble_or_fail("loop:\n10 OP_SLEEP [1] | OP_GOTO loop\n")));
    const platform::HWND main = session.rt().host.MainWindow;
    using namespace platform;
    // After down, up, double click and up, the latch reads -2 while the final up leaves the button
    // at 0. A fresh down then reads -1 and keeps the arrow cursor.
    for (const UINT msg : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        session.user().SendMessage(main, msg, 0, 0);
    EXPECT_EQ(session.rt().mouse.MouseClickLatch, -2);
    EXPECT_EQ(session.rt().mouse.MouseButtonState, 0);
    session.user().SendMessage(main, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(session.rt().mouse.MouseButtonState, -1);
    EXPECT_EQ(session.rt().mouse.CurrentCursor, IDC_ARROW);
}

}  // namespace
}  // namespace kova::testing
