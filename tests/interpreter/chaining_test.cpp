// RUN and CHAIN go through a real unload and reload of the program.
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

// The second program, NEXT.IMG on the C: drive, shows 1000 and the sum of its three
// integers, weighted 1, 10 and 100.
void write_second_program(const TempFolder& drive_c, int variable_size) {
    // The expression is in postfix order, int@0 + int@2×10 + int@4×100 + 1000, so each of the
    // three two-byte integers fills its own decimal digit of the shown number, and an all-zero
    // block shows 1000.
    const auto image =
        assemble_or_fail(".variables " + std::to_string(variable_size) +
                         "\n10 OP_ERROR [int@0 int@2 10 * + int@4 100 * + 1000 +]\n");
    drive_c.write("NEXT.IMG", std::string(image.begin(), image.end()));
}

// Runs the first program with the folder as drive C:.
int run_on_drive_c(Session& session, const TempFolder& drive_c, const std::string& source) {
    // A failed start returns -1, which matches none of the statuses 0, 1 or 2 these tests expect,
    // so the surrounding EXPECT_EQ fails instead of running a session with no program.
    if (!session.start_image(assemble_or_fail(source))) return -1;
    session.use_drive_c(drive_c.path().string());
    return session.run();
}

// kept is the byte count given to OP_CHAIN_COMMON; shown is the number the second program must
// report.
struct ChainCase {
    int kept;
    int shown;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << "kept " << c.kept << " shows " << c.shown;
}

class Chain : public ::testing::TestWithParam<ChainCase> {};

// The first program stores 1, 2 and 3 at offsets 0, 2 and 4, then chains into an eight-byte block
// under a lowercase name. With kept 4, int@0 and int@2 survive and int@4 reads zero, giving 1 + 20
// + 0 + 1000 = 1021.
TEST_P(Chain, KeepsTheFirstKBytesOfTheVariables) {
    TempFolder drive_c;
    write_second_program(drive_c, 8);
    Session session;
    EXPECT_EQ(run_on_drive_c(session, drive_c,
                             ".variables 6\n10 OP_LET int@0 [1] | OP_LET int@2 [2] | "
                             "OP_LET int@4 [3]\n20 OP_CHAIN_COMMON [\"next.img\"] " +
                                 std::to_string(GetParam().kept) + "\n"),
              1);
    EXPECT_EQ(session.messages(), probe_message(10, GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Kept, Chain,
                         ::testing::Values(ChainCase{0, 1000}, ChainCase{2, 1001},
                                           ChainCase{4, 1021}, ChainCase{6, 1321}),
                         CaseName());

TEST(Run, WithAFileLoadsItWithFreshVariables) {
    TempFolder drive_c;
    write_second_program(drive_c, 6);
    Session session;
    EXPECT_EQ(run_on_drive_c(session, drive_c,
                             ".variables 6\n10 OP_LET int@0 [7]\n20 OP_RUN [\"C:\\\\NEXT.IMG\"]\n"),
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

// A missing file ends the run with status 2. The kasm escapes turn each doubled backslash into
// one, so the message names \nowhere\NEXT.IMG.
TEST(Run, ToAMissingFileEndsWithTheLoadMessage) {
    TempFolder drive_c;
    Session session;
    EXPECT_EQ(run_on_drive_c(session, drive_c, "10 OP_RUN [\"\\\\nowhere\\\\NEXT.IMG\"]\n"), 2);
    EXPECT_EQ(session.messages(),
              "MessageBox [*** RUNTIME ERROR ***]: I can't find File \\nowhere\\NEXT.IMG\n");
}

}  // namespace
}  // namespace kova::testing
