/*
 * Checks how a Session starts a program. It can start from a named image file, or from a bound
 * executable whose trailer locates an image appended to it. Each test builds an image with
 * image_of and starts it through start or start_image. It then inspects the runtime's ProgramState
 * and the print file. The print file exists only between a successful start and the end of the run
 * or of the session. Failed loads show up in messages() and the host's exit status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/bound_image.h"
#include "tests/support/case_names.h"
#include "tests/support/image_bytes.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

// OP_STATEMENT for line 10, then OP_END.
const std::vector<std::uint8_t> kEndProgram = {1, 6, 0, 10, 0, 81};

TEST(Loading, AMissingProgramEndsAtOnceAndLeavesNoPrintFile) {
    Session session;
    // The message names only the text before the first blank. The arguments "a b" are split off
    // and play no part in the failed lookup.
    EXPECT_FALSE(session.start("/nonexistent/PROG.IMG a b"));
    EXPECT_EQ(session.messages(),
              "MessageBox [*** RUNTIME ERROR ***]: I can't find File /nonexistent/PROG.IMG\n");
    EXPECT_EQ(session.rt().host.Exit, ExitStatus::LoadFailed);
    EXPECT_FALSE(std::filesystem::exists(session.rt().print_file.Name));
}

TEST(Loading, SetsUpTheBlocksAndTheArgumentString) {
    Session session;
    // 12 becomes the size of the zero-filled variable block and 3 the data pointer. The argument
    // string keeps its leading blank as given.
    ASSERT_TRUE(session.start_image(image_of(kEndProgram, 12, 3), " two words"));
    const ProgramState& program = session.rt().program;
    EXPECT_EQ(program.Code.size(), kEndProgram.size());
    EXPECT_EQ(program.VariableBlock, std::vector<std::uint8_t>(12, 0));
    EXPECT_EQ(program.DataPointer, 3);
    EXPECT_EQ(program.ArgumentString, " two words");
    EXPECT_EQ(program.QuitCaption, "Application: " + program.ProgramFileName);
    EXPECT_TRUE(std::filesystem::exists(session.rt().print_file.Name));
    // OP_END ends the run with status 0 and no message, and the print file is removed by then.
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(session.messages(), "");
    EXPECT_FALSE(std::filesystem::exists(session.rt().print_file.Name));
}

TEST(Loading, ASessionEndedBeforeItsProgramLeavesNoPrintFile) {
    std::string name;
    {
        Session session;
        ASSERT_TRUE(session.start_image(image_of(kEndProgram, 12, 3), ""));
        name = session.rt().print_file.Name;
        ASSERT_TRUE(std::filesystem::exists(name));
    }
    // The session is destroyed here without ever running its program, yet its print file must
    // still be gone.
    EXPECT_FALSE(std::filesystem::exists(name));
}

// A fake bound executable: a runtime longer than the search length, the image, the trailer.
std::string write_bound_executable(const std::vector<std::uint8_t>& image) {
    // The image begins at offset 70000, the same number given to make_bound_trailer and stored as
    // the binding's third field.
    std::vector<std::uint8_t> bytes(70000, 0xCC);
    bytes.insert(bytes.end(), image.begin(), image.end());
    const std::string trailer = make_bound_trailer(70000);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return write_temp_file(bytes, ".app");
}

struct BoundCase {
    const char* command_line;
    const char* argument_string;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << "command line " << ::testing::PrintToString(c.command_line);
}

class BoundLoading : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundLoading, RunsItsOwnImageWithTheWholeCommandLineAsArguments) {
    Session session;
    // On the first bound load the whole command line, the empty one included, is the argument
    // string, and the executable itself is the program file.
    session.rt().binding = {true, write_bound_executable(image_of(kEndProgram, 4)), 70000};
    ASSERT_TRUE(session.start(GetParam().command_line));
    EXPECT_EQ(session.rt().program.ProgramFileName, session.rt().binding.OwnExecutableName);
    EXPECT_EQ(session.rt().program.ArgumentString, GetParam().argument_string);
    EXPECT_EQ(session.rt().program.Code.size(), kEndProgram.size());
    EXPECT_EQ(session.run(), 0);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, BoundLoading,
                         ::testing::Values(BoundCase{"", ""}, BoundCase{"one two", "one two"}),
                         CaseName());

TEST(Loading, ABoundExecutableRunsAnImageNamedAfterAStarFromItsStart) {
    Session session;
    // The bound executable carries only a one-byte stub. The star makes the session load the named
    // file instead, with an empty argument string.
    session.rt().binding = {true, write_bound_executable(image_of({0})), 70000};
    const std::string image = write_temp_file(image_of(kEndProgram));
    ASSERT_TRUE(session.start("*" + image));
    EXPECT_EQ(session.rt().program.Code.size(), kEndProgram.size());
    EXPECT_EQ(session.rt().program.ArgumentString, "");
    EXPECT_EQ(session.run(), 0);

    // The whole rest after the star is the name, blanks included.
    Session with_words;
    with_words.rt().binding = session.rt().binding;
    // The blank and "more" belong to the name, so no such file exists and start fails.
    EXPECT_FALSE(with_words.start("*" + image + " more"));
    EXPECT_EQ(with_words.messages(),
              "MessageBox [*** RUNTIME ERROR ***]: I can't find File " + image + " more\n");
}

}  // namespace
}  // namespace kova::testing
