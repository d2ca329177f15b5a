#include "host/name_resolution.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace kova {
namespace {

struct NameCase {
    const char* command_line;
    bool first_bound_load;
    const char* file_name;
    const char* argument_string;  // nullptr: the previous one is kept
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.command_line) << (c.first_bound_load ? " bound" : "");
}

class NameResolution : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameResolution, SplitsTheCommandLine) {
    const NameCase& c = GetParam();
    const ResolvedName name = resolve_program_name(c.command_line, c.first_bound_load, "/opt/app");
    EXPECT_EQ(name.file_name, c.file_name);
    if (c.argument_string) {
        ASSERT_TRUE(name.argument_string.has_value());
        EXPECT_EQ(*name.argument_string, c.argument_string);
    } else {
        EXPECT_FALSE(name.argument_string.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameResolution,
    ::testing::Values(
        // Plain runtime: the first blank splits, everything behind it is kept as it is.
        NameCase{"PROG.IMG", false, "PROG.IMG", nullptr},
        NameCase{"PROG.IMG a b", false, "PROG.IMG", "a b"},
        NameCase{"PROG.IMG  two words", false, "PROG.IMG", " two words"},
        NameCase{"PROG.IMG ", false, "PROG.IMG", ""},
        // Bound, first load: the command line belongs to the program.
        NameCase{"", true, "/opt/app", ""}, NameCase{"one two", true, "/opt/app", "one two"},
        // Bound with a star: the whole rest names the image, blanks included.
        NameCase{"*OTHER.IMG", true, "OTHER.IMG", ""},
        NameCase{"*OTHER.IMG more", true, "OTHER.IMG more", ""},
        // A bound executable's later loads split like the plain runtime.
        NameCase{"NEXT.IMG", false, "NEXT.IMG", nullptr}),
    testing::CaseName());

}  // namespace
}  // namespace kova
