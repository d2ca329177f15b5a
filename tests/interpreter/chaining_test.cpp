// RUN and CHAIN go through a real unload and reload of the program.
#include <gtest/gtest.h>

#include "tests/support/session.h"

namespace kova::testing {
namespace {

// The second program shows 1000 and the sum of its three integers, weighted 1, 10 and 100.
std::string write_second_program(int variable_size) {
    return write_temp_file(
        assemble_or_fail(".variables " + std::to_string(variable_size) +
                         "\n10 OP_ERROR [int@0 int@2 10 * + int@4 100 * + 1000 +]\n"));
}

struct ChainCase {
    int kept;
    int shown;
};

class Chain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chain, KeepsTheFirstKBytesOfTheVariables) {
    const std::string second = write_second_program(8);
    Session session;
    EXPECT_EQ(session.run_source(".variables 6\n10 OP_LET int@0 [1] | OP_LET int@2 [2] | "
                                 "OP_LET int@4 [3]\n20 OP_CHAIN_COMMON [\"" +
                                 second + "\"] " + std::to_string(GetParam().kept) + "\n"),
              1);
    EXPECT_EQ(session.messages(), probe_message(10, GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Kept, Chain,
                         ::testing::Values(ChainCase{0, 1000}, ChainCase{2, 1001},
                                           ChainCase{4, 1021}, ChainCase{6, 1321}));

TEST(Run, WithAFileLoadsItWithFreshVariables) {
    const std::string second = write_second_program(6);
    Session session;
    EXPECT_EQ(
        session.run_source(".variables 6\n10 OP_LET int@0 [7]\n20 OP_RUN [\"" + second + "\"]\n"),
        1);
    EXPECT_EQ(session.messages(), probe_message(10, 1000));
}

TEST(Run, WithoutAFileRestartsKeepingVariablesAndTheDataPointer) {
    Session session;
    EXPECT_EQ(session.run_source(R"(
        .variables 4
        10 OP_READ int@2 | OP_LET int@0 [int@0 1 +]
        20 OP_JUMP_IF_TRUE [int@0 2 =] done | OP_RUN []
        done:
        30 OP_ERROR [int@2 int@0 10 * +]
        40 DATA 1, 2
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(30, 22));
}

TEST(Run, ToAMissingFileEndsWithTheLoadMessage) {
    Session session;
    EXPECT_EQ(session.run_source("10 OP_RUN [\"/nonexistent/NEXT.IMG\"]\n"), 2);
    EXPECT_EQ(session.messages(),
              "MessageBox [*** RUNTIME ERROR ***]: I can't find File /nonexistent/NEXT.IMG\n");
}

}  // namespace
}  // namespace kova::testing
