#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "core/commands.h"
#include "tests/support/case_names.h"
#include "tests/support/image_bytes.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

// `count` statements of one opcode each: a header and a GOTO to the next statement.
std::vector<std::uint8_t> goto_chain(int count) {
    std::vector<std::uint8_t> code;
    for (int i = 0; i < count; ++i) {
        const auto next = static_cast<std::uint8_t>(8 * (i + 1));
        code.insert(code.end(),
                    {1, next, 0, static_cast<std::uint8_t>(10 * (i + 1)), 0, 71, next, 0});
    }
    code.push_back(81);
    return code;
}

// The double at the start of the VariableBlock: the loops' counter.
double first_double(const Runtime& rt) {
    double value;
    std::memcpy(&value, rt.program.VariableBlock.data(), sizeof value);
    return value;
}

TEST(RunLoop, ADefaultSliceRunsElevenOpcodesHeadersIncluded) {
    Session session;
    ASSERT_TRUE(session.start_image(image_of(goto_chain(8))));
    const auto timers_before = session.user().stats().set_timer_calls;
    ASSERT_TRUE(session.pump_one());  // CMD_CONTINUE
    // Five statements of two opcodes and the header of the sixth.
    EXPECT_EQ(session.rt().loop.ProgramCounter, 5u * 8 + 5);
    EXPECT_EQ(session.rt().loop.CurrentLine, 60);
    EXPECT_TRUE(session.rt().loop.SliceTimerArmed);
    EXPECT_EQ(session.user().stats().set_timer_calls, timers_before + 1);

    ASSERT_TRUE(session.pump_one());  // the resume timer posts CMD_CONTINUE
    EXPECT_FALSE(session.rt().loop.SliceTimerArmed);
    EXPECT_EQ(session.run(), 0);
}

TEST(RunLoop, OnTheRealClockASliceEndsWithoutATimerWhenNothingElseWaits) {
    Session session({}, Session::Time::Real);
    ASSERT_TRUE(session.start_image(image_of(goto_chain(8))));
    const auto timers_before = session.user().stats().set_timer_calls;
    ASSERT_TRUE(session.pump_one());
    EXPECT_EQ(session.rt().loop.ProgramCounter, 0u);  // END ran in the one dispatch
    EXPECT_EQ(session.user().stats().set_timer_calls, timers_before);
}

TEST(RunLoop, NeverYieldKeepsCountingWithoutATimer) {
    Session session;
    ASSERT_TRUE(session.start_image(image_of(goto_chain(8))));
    session.rt().loop.NeverYield = true;
    const auto timers_before = session.user().stats().set_timer_calls;
    ASSERT_TRUE(session.pump_one());
    EXPECT_EQ(session.user().stats().set_timer_calls, timers_before);
    EXPECT_EQ(session.rt().loop.ProgramCounter, 0u);  // END ran in the one slice
}

TEST(RunLoop, AnEndlessLoopThatNeverYieldsEndsWhenItsBudgetIsSpent) {
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    for (const RunBudget budget : {RunBudget{100}, RunBudget{1'000'000, past}}) {
        Session session;
        ASSERT_TRUE(session.start_image(assemble_or_fail("top: 10 OP_GOTO top\n")));
        session.rt().loop.NeverYield = true;
        session.rt().loop.Budget = budget;
        EXPECT_EQ(session.run(), 0);
        EXPECT_EQ(session.rt().loop.Budget->Statements, 0u);
    }
}

// A loop of decoded statements counts I up while I < 100; between two slices its
// comparison is turned round, and the loop must end on its next test.
TEST(RunLoop, ARunDecodedBeforeAWriteToTheCodeRunsTheNewCode) {
    Session session;
    ASSERT_TRUE(
        session.start_image(assemble_or_fail(".variables 8\n"
                                             ".var I double 0\n"
                                             "test:\n"
                                             "10 OP_JUMP_IF_FALSE [I 100 <] done\n"
                                             "20 OP_INCREMENT I | OP_GOTO test\n"
                                             "done:\n"
                                             "30 OP_END\n")));
    Runtime& rt = session.rt();
    ASSERT_TRUE(session.pump_one());  // one slice: the loop is decoded and runs twice
    ASSERT_EQ(first_double(rt), 2.0);
    std::uint32_t comparison = 0;
    while (rt.program.Code.byte(comparison) != '<')
        ++comparison;
    rt.program.Code.set_byte(comparison, '>');
    // The resume timer, then the next slice; the ending program keeps its variables until
    // its window goes.
    for (int i = 0; i < 3 && !rt.host.Ended; ++i)
        ASSERT_TRUE(session.pump_one());
    EXPECT_TRUE(rt.host.Ended);
    EXPECT_EQ(first_double(rt), 2.0);
    EXPECT_EQ(session.run(), 0);
}

// A slice that ends after the INCREMENT of a NEXT goes on with its GOTO.
TEST(RunLoop, ASliceEndingInsideANextGoesOnWithItsGoto) {
    Session session;
    ASSERT_TRUE(
        session.start_image(assemble_or_fail(".variables 8\n"
                                             ".var I double 0\n"
                                             "test:\n"
                                             "10 OP_JUMP_IF_FALSE [I 3 <] done\n"
                                             "20 OP_INCREMENT I | OP_GOTO test\n"
                                             "done:\n"
                                             "30 OP_END\n")));
    Runtime& rt = session.rt();
    rt.loop.TimeSlice = 3;  // a header, the test, a header and the INCREMENT
    ASSERT_TRUE(session.pump_one());
    EXPECT_EQ(first_double(rt), 1.0);
    EXPECT_EQ(rt.program.Code.byte(rt.loop.ProgramCounter), 71);  // OP_GOTO
    EXPECT_TRUE(rt.loop.SliceTimerArmed);
    EXPECT_EQ(session.run(), 0);
}

// A fault recorded while messages were served between two slices is raised after the
// statement the loop goes on with, which for some slice lengths is a GOTO.
TEST(RunLoop, AFaultRecordedBetweenSlicesIsRaisedAsWithoutDecoding) {
    const std::vector<std::uint8_t> image = assemble_or_fail(
        ".variables 8\n"
        ".var I double 0\n"
        "test:\n"
        "10 OP_JUMP_IF_FALSE [I 100 <] done\n"
        "20 OP_INCREMENT I | OP_GOTO test\n"
        "done:\n"
        "30 OP_END\n");
    for (std::uint16_t slice = 0; slice < 5; ++slice) {
        std::string messages[2];
        for (const bool decoded : {false, true}) {
            Session session;
            ASSERT_TRUE(session.start_image(image));
            session.rt().evaluator.DecodeExpressions = decoded;
            session.rt().loop.TimeSlice = slice;
            ASSERT_TRUE(session.pump_one());
            volatile double huge = 1e308;
            huge = huge * 10.0;  // records an overflow
            EXPECT_EQ(session.run(), 1);
            messages[decoded] = session.messages();
        }
        EXPECT_NE(messages[0].find("Error Line/Code"), std::string::npos) << messages[0];
        EXPECT_EQ(messages[1], messages[0]) << "slice " << slice;
    }
}

struct UnknownCase {
    const char* name;
    std::vector<std::uint8_t> code;
    int line;
};

void PrintTo(const UnknownCase& c, std::ostream* os) {
    *os << c.name;
}

class UnknownInstruction : public ::testing::TestWithParam<UnknownCase> {};

TEST_P(UnknownInstruction, IsReportedWithTheLineAndEndsWithStatusOne) {
    Session session;
    EXPECT_EQ(session.run_image(image_of(GetParam().code)), 1);
    EXPECT_EQ(session.messages(),
              "MessageBox [*** RUNTIME ERROR ***]: We have an unknown instruction please consult "
              "the developer, it could be the end of the Application. Line " +
                  std::to_string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnknownInstruction,
    ::testing::Values(UnknownCase{"Zero", {1, 6, 0, 10, 0, 0}, 10},
                      UnknownCase{"Byte255", {1, 6, 0, 20, 0, 255}, 20},
                      UnknownCase{"Unassigned", {1, 6, 0, 30, 0, 6}, 30},
                      UnknownCase{"FirstByteNotAStatement", {71, 3, 0}, 0},
                      UnknownCase{"LineAboveSignedRange", {1, 6, 0, 0x50, 0xC3, 0}, -15536},
                      UnknownCase{"RunsOffTheEnd", {1, 5, 0, 40, 0}, 40},
                      UnknownCase{"JumpOutsideTheCode", {1, 8, 0, 50, 0, 71, 0xFF, 0x7F}, 50},
                      UnknownCase{"EmptyCodeBlock", {}, 0}),
    CaseName());

}  // namespace
}  // namespace kova::testing
