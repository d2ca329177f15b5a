// Window services a program reaches through statements and functions, and what a box
// that a statement waits on holds back.
#include <gtest/gtest.h>

#include "core/commands.h"
#include "interpreter/modal_wait.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace platform;

// Sets the title and the cursor, then counts in int@0 each time `count` runs.
constexpr const char* kProgram = R"(
    .variables 2
    10 OP_GOTO main
    count:
    20 OP_LET int@0 [int@0 1 +] | OP_END
    main:
    30 OP_WINDOW_TITLE ["Ledger"] | OP_LET int@0 [3 FN_MOUSE_CURSOR] | OP_LET int@0 [12 FN_MOUSE_CURSOR]
    again:
    40 OP_WAIT_EVENT | OP_GOTO again
)";

class WindowServices : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session_.start_image(assemble_or_fail(kProgram)));
        while (!session_.rt().events.WaitingForEvent)
            ASSERT_TRUE(session_.pump_one());
    }
    HWND main() { return session_.rt().host.MainWindow; }
    std::int16_t count() {
        const auto& variables = session_.rt().program.VariableBlock;
        return static_cast<std::int16_t>(variables.at(0) | variables.at(1) << 8);
    }
    // Where `count` starts: after line 10's statement header and GOTO.
    LPARAM count_start() { return 8; }

    Session session_;
};

TEST_F(WindowServices, TitleGoesToTheCurrentWindowAndAnUnknownCursorKeepsTheLastOne) {
    EXPECT_EQ(session_.user().GetWindowText(main()), "Ledger");
    EXPECT_EQ(session_.rt().mouse.CurrentCursor, IDC_WAIT);
}

TEST_F(WindowServices, AContinueArrivingWhileABoxWaitsRunsOnlyAfterItCloses) {
    {
        const ModalWait wait(session_.rt());
        session_.user().PostMessage(main(), WM_COMMAND, CMD_CONTINUE, count_start());
        ASSERT_TRUE(session_.pump_one());
        EXPECT_EQ(count(), 0);
        EXPECT_EQ(session_.rt().loop.HeldContinues.size(), 1u);
    }
    EXPECT_TRUE(session_.rt().loop.HeldContinues.empty());
    ASSERT_TRUE(session_.pump_one());
    EXPECT_EQ(count(), 1);
}

}  // namespace
}  // namespace kova::testing
