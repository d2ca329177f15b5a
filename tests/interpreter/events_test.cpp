// Event traps on the virtual clock: when handlers run, and how long waits last.
#include <gtest/gtest.h>

#include "core/commands.h"
#include "tests/support/case_names.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

TEST(EventTraps, OnTimerFiresIntoWaitEventAndTheProgramGoesOnAfterTheWait) {
    Session session;
    EXPECT_EQ(session.run_source(R"(
        .variables 2
        10 OP_ON_TIMER [2] tick | OP_TIMER_ON
        20 OP_WAIT_EVENT
        30 OP_TIMER_OFF | OP_ERROR [int@0 100 +]
        tick:
        40 OP_LET int@0 [int@0 1 +] | OP_RETURN 0
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(30, 101));
    EXPECT_EQ(session.now(), 2000u);
}

TEST(EventTraps, EveryReturnRestartsTheTimerInterval) {
    Session session;
    // Five RETURNs 600 ms apart keep a 1-second timer from ever firing.
    EXPECT_EQ(session.run_source(R"(
        .variables 4
        10 OP_ON_TIMER [1] tick | OP_TIMER_ON
        again:
        20 OP_SLEEP [0.6#] | OP_GOSUB nothing | OP_LET int@2 [int@2 1 +]
        30 OP_JUMP_IF_TRUE [int@2 5 <] again
        40 OP_TIMER_OFF | OP_ERROR [int@0 100 +]
        nothing:
        50 OP_RETURN 0
        tick:
        60 OP_LET int@0 [int@0 1 +] | OP_RETURN 0
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(40, 100));
    EXPECT_EQ(session.now(), 3000u);
}

struct TimerCase {
    const char* statement;
    platform::Milliseconds elapsed;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.statement << " takes " << c.elapsed << " ms";
}

class TimerIntervals : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerIntervals, AreMillisecondsTakenModulo65536) {
    Session session;
    EXPECT_EQ(session.run_source(std::string("10 ") + GetParam().statement + "\n20 OP_END\n" +
                                 "tick:\n30 OP_TIMER_OFF | OP_RETURN 0\n"),
              0);
    EXPECT_EQ(session.now(), GetParam().elapsed);
}

// 66 seconds is 66000 ms, and 66000 − 65536 leaves 464, the wait expected here. The tick handler
// turns the timer off, so the program reaches OP_END with status 0.
INSTANTIATE_TEST_SUITE_P(
    Waits, TimerIntervals,
    ::testing::Values(TimerCase{"OP_SLEEP [0.5#]", 500}, TimerCase{"OP_SLEEP [0]", 0},
                      TimerCase{"OP_ON_TIMER [66] tick | OP_TIMER_ON | OP_WAIT_EVENT", 464}),
    CaseName());

// The menu handler stands first, at a known offset: behind a five-byte header and a GOTO.
constexpr std::uint16_t kHandler = 8;
// The GOTO skips the handler at offset 8, which is five header bytes plus three for the GOTO. The
// handler's one-second sleep keeps it running while a second choice arrives.
constexpr const char* kMenuProgram = R"(
    .variables 2
    10 OP_GOTO main
    20 OP_LET int@0 [int@0 1 +] | OP_SLEEP [1] | OP_RETURN 0
    main:
    30 OP_WAIT_EVENT
    40 OP_ERROR [int@0 100 +]
)";

TEST(EventTraps, AMenuChoiceRunsItsHandlerAndASecondOneMeanwhileIsIgnored) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(kMenuProgram)));
    session.rt().menus.MenuHandlerTable[1][1] = kHandler;  // command id 102
    // Messages are pumped one at a time until the program sits in WAIT_EVENT, so the menu command
    // is only posted once the program waits.
    while (!session.rt().events.WaitingForEvent)
        ASSERT_TRUE(session.pump_one());

    const platform::HWND main = session.rt().host.MainWindow;
    session.user().PostMessage(main, platform::WM_COMMAND, 102, 0);
    ASSERT_TRUE(session.pump_one());
    EXPECT_EQ(session.rt().events.EventInProgress, 2);
    session.user().PostMessage(main, platform::WM_COMMAND, 102, 0);
    EXPECT_EQ(session.run(), 1);
    EXPECT_EQ(session.messages(), probe_message(40, 101));
}

TEST(EventTraps, AMenuItemWithoutAHandlerEndsTheWait) {
    Session session;
    ASSERT_TRUE(session.start_image(assemble_or_fail(kMenuProgram)));
    while (!session.rt().events.WaitingForEvent)
        ASSERT_TRUE(session.pump_one());
    session.user().PostMessage(session.rt().host.MainWindow, platform::WM_COMMAND, 1199, 0);
    EXPECT_EQ(session.run(), 1);
    EXPECT_EQ(session.messages(), probe_message(40, 100));
}

}  // namespace
}  // namespace kova::testing
