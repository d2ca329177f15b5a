// Closing the main window and the end of the desktop session (SIGTERM, SIGHUP, SIGINT).
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include "host/session_end.h"
#include "tests/support/case_names.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

using platform::WM_CLOSE;

constexpr const char* kSleepingLoop = "loop:\n10 OP_SLEEP [1] | OP_GOTO loop\n";

// Runs until the program has started, then closes its window.
void close_after_start(Session& session) {
    ASSERT_FALSE(session.run_at_most(20));
    session.user().PostMessage(session.rt().host.MainWindow, WM_CLOSE, 0, 0);
}

TEST(WindowClose, WithoutCloseHandlerEndsWithoutAsking) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(kSleepingLoop)));
    close_after_start(session);
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(session.messages(), "");
    EXPECT_TRUE(session.rt().host.CleanedUp);
}

TEST(WindowClose, CloseHandlerTakesOverAtTheNextResumption) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(R"(
        .variables 2
        10 OP_ON_CLOSE closing
        loop:
        20 OP_SLEEP [1] | OP_JUMP_IF_FALSE [int@0] loop
        30 OP_ERROR [int@0 1000 +]
        closing:
        40 OP_LET int@0 [FN_ERL] | OP_RESUME 0xFFFF
    )")));
    close_after_start(session);
    // The handler sees the line of the interrupted statement and resumes behind it.
    EXPECT_EQ(session.run(), 1);
    EXPECT_EQ(session.messages(), probe_message(30, 1020));
}

TEST(WindowClose, IsIgnoredWhileAUserFunctionRuns) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(kSleepingLoop)));
    ASSERT_FALSE(session.run_at_most(20));
    session.rt().evaluator.NestedRunDepth = 1;
    session.user().SendMessage(session.rt().host.MainWindow, WM_CLOSE, 0, 0);
    session.rt().evaluator.NestedRunDepth = 0;
    EXPECT_FALSE(session.run_at_most(50));
}

struct SessionEndCase {
    int signal;
    int answer;  // to "Quit the program?"
    int exit_status;
};

void PrintTo(const SessionEndCase& c, std::ostream* os) {
    *os << "SIG" << sigabbrev_np(c.signal) << " answer " << c.answer;
}

class SessionEnd : public ::testing::TestWithParam<SessionEndCase> {};

TEST_P(SessionEnd, AsksAndEndsOrRefuses) {
    Session session({std::to_string(GetParam().answer)});
    const std::string image = write_temp_file(assemble_or_fail(R"(
        10 OP_ON_CLOSE closing
        20 OP_SLEEP [1]
        30 OP_ERROR [30]
        closing:
        40 OP_ERROR [40]
    )"));
    ASSERT_TRUE(session.start(image));
    watch_session_end(session.rt());
    std::raise(GetParam().signal);
    const int status = session.run();
    EXPECT_EQ(status, GetParam().exit_status);
    // The close handler is not asked; refused, the program goes on to its probe.
    std::string expected = "MessageBox [Application: " + image + "]: Quit the program?\n";
    if (GetParam().exit_status == 1) expected += probe_message(30, 30);
    EXPECT_EQ(session.messages(), expected);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd,
                         ::testing::Values(SessionEndCase{SIGTERM, platform::IDOK, 0},
                                           SessionEndCase{SIGHUP, platform::IDOK, 0},
                                           SessionEndCase{SIGINT, platform::IDOK, 0},
                                           SessionEndCase{SIGTERM, platform::IDCANCEL, 1}),
                         CaseName());

// Agreed to while a user function runs, the end takes the program's blocks: the statement
// that called the function finishes without reporting the stores that find them gone.
TEST(SessionEnd, EndsQuietlyWhileAUserFunctionRuns) {
    Session session({std::to_string(platform::IDOK)});
    const std::string image = write_temp_file(assemble_or_fail(R"(
        .variables 8
        .var S double 0
        10 OP_LET S [call(f, 0, 0) 1 +]
        20 OP_ERROR [S]
        f:
        30 OP_SLEEP [1] | OP_FUNCTION 2 [41] | OP_FUNCTION 3
    )"));
    ASSERT_TRUE(session.start(image));
    watch_session_end(session.rt());
    std::raise(SIGTERM);
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(session.messages(), "MessageBox [Application: " + image + "]: Quit the program?\n");
}

TEST(SessionEnd, ASecondSignalAnswersTheQuestionsAndTheFilesAreWritten) {
    Session session;
    // The boxes wait for an answer, as on a desktop nobody looks at.
    session.headless().draw_message_boxes();
    TempFolder drive_c;
    ASSERT_TRUE(session.start_image(assemble_or_fail(R"(
        10 OP_OPEN ["O"] [1] ["OUT.TXT"] [0] | OP_SELECT_FILE [1] | OP_PRINT_FILE ["kept"] | OP_PRINT_FILE_END
        loop:
        20 OP_SLEEP [100] | OP_GOTO loop
    )")));
    session.use_drive_c(drive_c.path().string());
    ASSERT_FALSE(session.run_at_most(20));
    // While the first question waits, a timer of another window sends the second signal.
    platform::WNDCLASS wc;
    wc.lpszClassName = "SECOND SIGNAL";
    wc.lpfnWndProc = [&session](platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                platform::LPARAM lParam) {
        if (msg == platform::WM_TIMER) {
            session.user().KillTimer(hwnd, 1);
            std::raise(SIGTERM);
        }
        return session.user().DefWindowProc(hwnd, msg, wParam, lParam);
    };
    session.user().RegisterClass(wc);
    const platform::HWND sender = session.user().CreateWindow("SECOND SIGNAL", "", 0, {});
    session.user().SetTimer(sender, 1, 10);
    watch_session_end(session.rt());
    std::raise(SIGTERM);
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(drive_c.read("OUT.TXT"), "kept\r\n");
}

}  // namespace
}  // namespace kova::testing
