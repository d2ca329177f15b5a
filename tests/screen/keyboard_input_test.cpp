// Keyboard INPUT typed by script: each type, line editing, the echo on the text screen,
// and INKEY$ for keys typed while no input waits.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_names.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

struct InputCase {
    const char* name;
    const char* variable;  // the kasm variable INPUT stores into
    std::string keys;
    const char* probe;  // an expression whose value the ERROR probe shows
    int value;
    std::string echo;  // row 1 of the text screen afterwards
};

void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardInput : public ::testing::TestWithParam<InputCase> {};

std::string row_text(const Runtime& rt, int row) {
    const auto* start = rt.screen.TextBuffer.data() + kTextColumns * (row - 1);
    std::string text(reinterpret_cast<const char*>(start), kTextColumns);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_P(KeyboardInput, StoresTheTypedLineConvertedToTheVariablesType) {
    const InputCase& c = GetParam();
    Session session;
    session.user().set_key_script(c.keys);
    EXPECT_EQ(session.run_source(std::string(R"(
        .variables 24
        .var I int 0
        .var L long 2
        .var S single 6
        .var D double 10
        .var T string 18
        10 OP_INPUT )") + c.variable +
                                 " | OP_INPUT_STORE\n20 OP_ERROR [" + c.probe + "]\n"),
              1);
    EXPECT_EQ(session.messages(), probe_message(20, c.value));
    EXPECT_EQ(row_text(session.rt(), 1), c.echo);
    // The cursor stands one cell beyond the blank that follows the line.
    EXPECT_EQ(session.rt().screen.cursor.column, static_cast<int>(c.echo.size()) + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardInput,
    ::testing::Values(InputCase{"IntegerStopsAtTheFirstNonDigit", "I", "12a\r", "I", 12, "12a"},
                      InputCase{"EmptyLineGivesZero", "I", "\r", "I 5 +", 5, ""},
                      InputCase{"LongKeepsAllDigits", "L", "70000\r", "L 69000& -", 1000, "70000"},
                      InputCase{"SingleAfterBackspace", "S", "1.5\b25\r", "S 100 *", 125, "1.25"},
                      InputCase{"DoubleWithExponent", "D", " -3e2\r", "D neg", 300, " -3e2"},
                      InputCase{"StringWithBackspaces", "T", "Ab\bc\r",
                                "T \"Ac\" = neg T FN_LEN 10 * +", 21, "Ac"},
                      InputCase{"EmptyString", "T", "\r", "T FN_LEN 7 +", 7, ""},
                      InputCase{"BackspaceOnAnEmptyLine", "T", "\b\bx\r", "T \"x\" = neg", 1, "x"},
                      // Characters above 127 are stored and shown in the OEM character set.
                      InputCase{"AnsiBecomesOem", "T", "\xE9t\xE9\r", "T \"\\x82t\\x82\" = neg", 1,
                                "\x82t\x82"}),
    CaseName());

TEST(KeyboardInput, LineLongerThanTheBufferStopsTakingCharacters) {
    Session session;
    session.user().set_key_script(std::string(300, '7') + "\r");
    EXPECT_EQ(session.run_source(R"(
        .variables 4
        10 OP_INPUT string@0 | OP_INPUT_STORE
        20 OP_ERROR [string@0 FN_LEN]
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(20, static_cast<int>(kInputLineSize)));
}

TEST(KeyboardInput, OnTimerPausesWhileTheUserTypes) {
    Session session;
    // Without keys the line would never end; one Enter after the start ends it at once.
    session.user().set_key_script("\r");
    EXPECT_EQ(session.run_source(R"(
        .variables 4
        10 OP_ON_TIMER [1] tick | OP_TIMER_ON
        20 OP_INPUT int@0 | OP_INPUT_STORE
        30 OP_SLEEP [1.5#]
        40 OP_TIMER_OFF | OP_ERROR [int@2 100 +]
        tick:
        50 OP_LET int@2 [int@2 1 +] | OP_RETURN 0
    )"),
              1);
    // The timer was re-armed after Enter: it fires once during the SLEEP.
    EXPECT_EQ(session.messages(), probe_message(40, 101));
}

TEST(KeyboardInput, HeadlessInputWithoutKeysEndsTheProgram) {
    Session session;
    EXPECT_EQ(session.run_source(R"(
        .variables 2
        10 OP_INPUT int@0 | OP_INPUT_STORE
        20 OP_ERROR [1]
    )"),
              0);
    EXPECT_EQ(session.messages(), "");
}

TEST(Inkey, ReturnsAKeyTypedWhileNoInputWaitsOnceAndDoesNotEchoIt) {
    Session session;
    session.user().set_key_script("Z");
    EXPECT_EQ(session.run_source(R"(
        .variables 4
        .var K string 0
        loop:
        10 OP_LET K [FN_INKEY] | OP_JUMP_IF_TRUE [K "" =] loop
        20 OP_ERROR [K FN_ASC FN_INKEY FN_LEN 1000 * +]
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(20, 'Z'));
    EXPECT_EQ(row_text(session.rt(), 1), "");
}

TEST(Inkey, KeysOfAScriptArriveInOrder) {
    Session session;
    session.user().set_key_script("abc");
    EXPECT_EQ(session.run_source(R"(
        .variables 8
        .var K string 0
        .var A string 4
        loop:
        10 OP_LET K [FN_INKEY] | OP_LET A [A K +] | OP_JUMP_IF_TRUE [A FN_LEN 3 <] loop
        20 OP_ERROR [A "abc" = neg]
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(20, 1));
}

}  // namespace
}  // namespace kova::testing
