/*
 * Runs the statement handlers op_let, op_let_element, op_eval, op_lset_rset, op_mid_assign,
 * op_zero_fill, op_release_strings and op_set_timeslice over code bytes built with the fixture's
 * encoders. Each test then reads back the VariableBlock, the string pool, the string stack, the
 * error code and the ProgramCounter. Handlers that take repeated groups run one group after
 * another and stop on the byte 81 that follows. Case tables drive the justify, MID and time-slice
 * handlers, and each case is printed by its own PrintTo so failures read as the statement.
 */
#include <gtest/gtest.h>

#include <string>

#include "expressions/handlers.h"
#include "interpreter/handlers.h"
#include "tests/expressions/expression_code.h"
#include "tests/support/case_names.h"

namespace kova::testing {
namespace {

// Leading byte of each LET group; the first test runs three such groups in one statement.
constexpr std::uint8_t kLet = 76;

using Assignment = ExpressionTest;

TEST_F(Assignment, LetAssignsEveryGroupWithFreshStacks) {
    // Each group is a type byte, a variable offset, an expression and an end marker. The INTEGER
    // store wraps 40000 to 40000 - 65536 = -25536, and integer 1 followed by 'n' stores -1 as a
    // DOUBLE at offset 8.
    execute(op_let, Bytes{kLet, TYPE_INTEGER} + word(0) + number(40000) + end() +  //
                        Bytes{kLet, TYPE_STRING} + word(4) + text("abc") + end() +
                        Bytes{kLet, TYPE_DOUBLE} + word(8) + integer(1) + op('n') + end() +
                        Bytes{81});
    EXPECT_EQ(load_number(rt, TYPE_INTEGER, 0), -25536);
    EXPECT_EQ(string_variable(4), "abc");
    EXPECT_EQ(load_number(rt, TYPE_DOUBLE, 8), -1);
    EXPECT_EQ(rt.loop.ProgramCounter, 36u);  // on the END that follows
    // Each group starts on fresh stacks, so the string from the second group is gone once the
    // statement ends.
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 0);
}

TEST_F(Assignment, AnEmptyStringReleasesTheVariablesString) {
    set_string_variable(4, "text");
    execute(op_let, Bytes{kLet, TYPE_STRING} + word(4) + text("") + end());
    // The pool string is released, so the descriptor reads back as id 0 with length 0.
    const StringDescriptor descriptor = load_descriptor(rt, 4);
    EXPECT_EQ(descriptor.id, 0);
    EXPECT_EQ(descriptor.length, 0);
}

TEST_F(Assignment, LetElementUsesTheStatementFormAndStoresTheValue) {
    // A(3, 2) with W = 99, 4 is element 13; the further byte after the words is skipped.
    execute(op_let_element, Bytes{108} + integer(3) + integer(2) + end() +
                                array(TYPE_DOUBLE, 16, {99, 4}) + Bytes{0xEE} + number(2.5) +
                                end());
    // Double elements take 8 bytes each, so element 13 from offset 16 is read at 16 + 13 * 8 =
    // 120.
    EXPECT_EQ(load_number(rt, TYPE_DOUBLE, 16 + 13 * 8), 2.5);
    // The handler consumes the whole statement, the stored value's expression included.
    EXPECT_EQ(rt.loop.ProgramCounter, rt.program.Code.size());
}

TEST_F(Assignment, EvalReleasesAStringResult) {
    execute(op_eval, Bytes{129} + text("x") + end());
    // The string that the evaluated expression pushed is popped again, leaving the stack at index
    // 0.
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 0);
    EXPECT_EQ(rt.loop.ProgramCounter, 6u);
}

// Mode 1 is LSET and 2 is RSET; value is justified into the variable, and result is what the
// variable holds afterwards.
struct JustifyCase {
    std::uint8_t mode;
    const char* value;
    const char* result;
};

// Names modes 1 and 2 as the statements so failing cases read naturally; any other mode prints as
// its number.
void PrintTo(const JustifyCase& c, std::ostream* os) {
    *os << (c.mode == 1   ? "LSET "
            : c.mode == 2 ? "RSET "
                          : "mode ")
        << int{c.mode} << ' ' << ::testing::PrintToString(c.value) << " gives "
        << ::testing::PrintToString(c.result);
}

class Justify : public ExpressionTest, public ::testing::WithParamInterface<JustifyCase> {};

TEST_P(Justify, FillsThePresentWidth) {
    // The five characters already present set the width: shorter values are padded with spaces,
    // longer ones are cut to their first five by both modes, and mode 3 leaves the variable as it
    // was.
    set_string_variable(4, "*****");
    execute(op_lset_rset,
            Bytes{86, GetParam().mode, TYPE_STRING} + word(4) + text(GetParam().value) + end());
    EXPECT_EQ(string_variable(4), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, Justify,
                         ::testing::Values(JustifyCase{1, "ab", "ab   "},
                                           JustifyCase{2, "ab", "   ab"},
                                           JustifyCase{1, "abcdefg", "abcde"},
                                           JustifyCase{2, "abcdefg", "abcde"},
                                           JustifyCase{3, "ab", "*****"}),
                         CaseName());

TEST_F(Assignment, JustifyingIntoAnEmptyVariableChangesNothing) {
    // With no string in the variable the width is 0, so nothing is written and the length stays 0.
    execute(op_lset_rset, Bytes{86, 1, TYPE_STRING} + word(4) + text("ab") + end());
    EXPECT_EQ(load_descriptor(rt, 4).length, 0);
}

// Start counts from 1 and truncates a fraction; length 0 puts no limit beyond the replacement's
// own length, and the variable never grows.
struct MidCase {
    double start;
    double length;
    const char* replacement;
    const char* result;
};

void PrintTo(const MidCase& c, std::ostream* os) {
    *os << "MID start " << c.start << " length " << c.length << ' '
        << ::testing::PrintToString(c.replacement) << " gives "
        << ::testing::PrintToString(c.result);
}

class MidAssign : public ExpressionTest, public ::testing::WithParamInterface<MidCase> {};

TEST_P(MidAssign, ReplacesInsideTheVariable) {
    const MidCase& c = GetParam();
    set_string_variable(4, "abcdef");
    execute(op_mid_assign, Bytes{61} + variable(TYPE_STRING, 4) + end() + number(c.start) + end() +
                               number(c.length) + end() + text(c.replacement) + end());
    EXPECT_EQ(string_variable(4), c.result);
    EXPECT_EQ(rt.loop.ProgramCounter, rt.program.Code.size());
}

// From 5 with no length, only "WX" fits before the end of "abcdef"; from 2, a length of 2 replaces
// "bc"; a length of 9 is capped by the two-character replacement; starts 7 and 0 lie outside and
// change nothing; 1.9 acts as 1.
INSTANTIATE_TEST_SUITE_P(
    Table, MidAssign,
    ::testing::Values(MidCase{5, 0, "WXYZ", "abcdWX"}, MidCase{2, 2, "WXYZ", "aWXdef"},
                      MidCase{2, 9, "WX", "aWXdef"}, MidCase{7, 0, "WXYZ", "abcdef"},
                      MidCase{0, 0, "WXYZ", "abcdef"}, MidCase{1.9, 0, "Z", "Zbcdef"}),
    CaseName());

// String descriptors are 4 bytes apart, so subscript 1 of the array at offset 40 is the descriptor
// at 44, which the handler reaches through the last string variable recorded while the element was
// evaluated.
TEST_F(Assignment, MidOfAnArrayElementFindsItThroughTheLastStringVariable) {
    set_string_variable(40 + 4, "hello");
    execute(op_mid_assign, Bytes{61} + integer(1) + element(TYPE_STRING, 40, {5}) + end() +
                               integer(1) + end() + integer(0) + end() + text("J") + end());
    EXPECT_EQ(string_variable(44), "Jello");
}

TEST_F(Assignment, ZeroFillRunsEveryGroup) {
    // 0xAA marks every byte, so an untouched byte can be told apart from a zeroed one.
    rt.program.VariableBlock.assign(kVariableSize, 0xAA);
    // Each group is the byte 46 with an offset word and a count word, five bytes in all. The
    // groups zero bytes 0 to 1, nothing for the zero count at offset 10, and bytes 20 to 22. The
    // ProgramCounter then stops at 15, on the 81.
    execute(op_zero_fill, Bytes{46} + word(0) + word(2) + Bytes{46} + word(10) + word(0) +
                              Bytes{46} + word(20) + word(3) + Bytes{81});
    const auto& block = rt.program.VariableBlock;
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[1], 0);
    EXPECT_EQ(block[2], 0xAA);
    EXPECT_EQ(block[10], 0xAA);
    EXPECT_EQ(block[22], 0);
    EXPECT_EQ(block[23], 0xAA);
    EXPECT_EQ(rt.loop.ProgramCounter, 15u);
}

TEST_F(Assignment, ZeroFillBeyondTheBlockIsSubscriptOutOfRange) {
    // Starting one byte before the end with a count of 2 reaches one byte past the block, which
    // raises error 9.
    execute(op_zero_fill, Bytes{46} + word(kVariableSize - 1) + word(2));
    EXPECT_EQ(rt.errors.ErrorCode, 9);
}

TEST_F(Assignment, ReleaseStringsEmptiesEachVariable) {
    set_string_variable(4, "one");
    set_string_variable(8, "two");
    // Taken before the release, so the comparison below shows that the two strings' space went
    // back to the pool.
    const std::uint32_t free_before = static_cast<std::uint32_t>(PoolFreeSpace(rt));
    execute(op_release_strings, Bytes{95} + word(4) + Bytes{95} + word(8) + Bytes{95} + word(12));
    // Offset 12 never held a string and must still read as empty.
    for (const std::uint16_t offset : {4, 8, 12}) {
        EXPECT_EQ(load_descriptor(rt, offset).id, 0);
        EXPECT_EQ(load_descriptor(rt, offset).length, 0);
    }
    EXPECT_GT(static_cast<std::uint32_t>(PoolFreeSpace(rt)), free_before);
}

// Value is the operand; slice, never_yield and pixel_units are what TimeSlice, NeverYield and
// PixelUnits should hold afterwards.
struct SliceCase {
    double value;
    std::uint16_t slice;
    bool never_yield;
    bool pixel_units;
};

void PrintTo(const SliceCase& c, std::ostream* os) {
    *os << c.value << " slice " << c.slice << (c.never_yield ? " never yields" : "")
        << (c.pixel_units ? " pixel units" : "");
}

class SetTimeSlice : public ExpressionTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SetTimeSlice, SetsTheSliceAndItsFlags) {
    const SliceCase& c = GetParam();
    // NeverYield starts true, so the cases that expect false show it being cleared.
    rt.loop.NeverYield = true;
    // For negative values PixelUnits starts false, so -1 shows it being set; for other values it
    // is not checked.
    rt.loop.PixelUnits = !c.pixel_units && c.value >= 0;
    execute(op_set_timeslice, Bytes{77} + number(c.value) + end());
    EXPECT_EQ(rt.loop.TimeSlice, c.slice);
    EXPECT_EQ(rt.loop.NeverYield, c.never_yield);
    if (c.value < 0) {
        EXPECT_EQ(rt.loop.PixelUnits, c.pixel_units);
    }
    EXPECT_EQ(rt.loop.ProgramCounter, 12u);
}

// 65536 wraps to a slice of 0, which sets NeverYield just as 0 does; a negative value gives a
// slice of 10, with pixel units only for -1; 100.7 truncates to 100.
INSTANTIATE_TEST_SUITE_P(
    Table, SetTimeSlice,
    ::testing::Values(SliceCase{1, 1, false, false}, SliceCase{0, 0, true, false},
                      SliceCase{65536, 0, true, false}, SliceCase{-1, 10, false, true},
                      SliceCase{-5, 10, false, false}, SliceCase{100.7, 100, false, false}),
    CaseName());

}  // namespace
}  // namespace kova::testing
