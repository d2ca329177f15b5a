// A program window the user closes while another window is current: its entry is
// cleared, so the program can select it no more and nothing points at a dead window.
#include <gtest/gtest.h>

#include "dialogs/dialog_state.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace platform;

TEST(ProgramWindowClose, ByTheUserWhileNotCurrentClearsItsEntry) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(R"(
        .variables 2
        10 OP_WINDOW_OPEN [10 10 200 100 2 "Two"] | OP_LET int@0 [0 FN_SELECT_WINDOW]
        again:
        20 OP_WAIT_EVENT | OP_LET int@0 [2 FN_SELECT_WINDOW] | OP_GOTO again
    )")));
    while (!session.rt().events.WaitingForEvent)
        ASSERT_TRUE(session.pump_one());
    constexpr auto kTwo = static_cast<std::size_t>(kFirstProgramWindow + 1);
    const HWND two = session.rt().output_windows.Handles[kTwo];
    ASSERT_TRUE(two);
    ASSERT_EQ(session.rt().output_windows.Current, 0);
    session.user().PostMessage(two, WM_CLOSE, 0, 0);
    session.user().PostMessage(session.rt().host.MainWindow, WM_LBUTTONDOWN, 0, 0);
    session.run_at_most(200);
    EXPECT_FALSE(session.rt().output_windows.Handles[kTwo]);
    EXPECT_FALSE(session.user().IsWindow(two));
    EXPECT_EQ(session.rt().output_windows.Current, 0);
}

}  // namespace
}  // namespace kova::testing
