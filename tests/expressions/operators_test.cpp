/*
 * Tests the operator routines through tables first, then inside Evaluate. numeric_binary and
 * numeric_unary give an empty result for a byte they do not handle, and string_comparison compares
 * byte spans. The ExpressionTest cases check errors, comparisons that turn strings into numbers,
 * and concatenation.
 */
#include "expressions/operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "tests/expressions/expression_code.h"
#include "tests/support/case_names.h"

namespace kova::testing {
namespace {

struct NumericCase {
    char symbol;
    double a;
    double b;
    double result;
};

void PrintTo(const NumericCase& c, std::ostream* os) {
    *os << c.a << ' ' << c.symbol << ' ' << c.b << " gives " << c.result;
}

class NumericOperator : public ::testing::TestWithParam<NumericCase> {};

TEST_P(NumericOperator, GivesItsResult) {
    const NumericCase& c = GetParam();
    EXPECT_EQ(numeric_binary(static_cast<std::uint8_t>(c.symbol), c.a, c.b), c.result)
        << ::testing::PrintToString(c);
}

// True is -1 and false 0. '%' keeps the dividend's sign and gives 0 for a zero divisor. The bit
// operators truncate their operands and give signed 16-bit results, so 65535 & 65535 is -1 and
// 40000 | 0 is -25536. '\\' matches exclusive or (6 and 3 give 5), '?' the inverse of exclusive or
// (5 and 4 give -2), and '$' NOT a OR b (-1 and 0 give 0). 'L' is true for equal operands.
INSTANTIATE_TEST_SUITE_P(
    Table, NumericOperator,
    ::testing::Values(
        NumericCase{'+', 2, 3, 5}, NumericCase{'-', 2, 3, -1}, NumericCase{'*', 2.5, 4, 10},
        NumericCase{'/', 7, 2, 3.5}, NumericCase{'^', 2, 10, 1024}, NumericCase{'%', 7, 2, 1},
        NumericCase{'%', -7, 2, -1}, NumericCase{'%', 7.5, 2, 1.5}, NumericCase{'%', 5, 0, 0},
        NumericCase{'&', 65535, 65535, -1}, NumericCase{'&', 3.9, 7, 3},
        NumericCase{'|', 40000, 0, -25536}, NumericCase{'\\', 6, 3, 5}, NumericCase{'?', 5, 5, -1},
        NumericCase{'?', 5, 4, -2}, NumericCase{'$', 0, 0, -1}, NumericCase{'$', -1, 0, 0},
        NumericCase{'<', 1, 2, -1}, NumericCase{'<', 2, 2, 0}, NumericCase{'>', 3, 2, -1},
        NumericCase{'=', 2, 2, -1}, NumericCase{'#', 2, 2, 0}, NumericCase{'L', 2, 2, -1},
        NumericCase{'G', 1, 2, 0}),
    CaseName());

// The remainder of whole numbers is worked out without fmod: the same value, and the same
// sign of a zero.
TEST(NumericOperator, RemainderIsFmodExactly) {
    const double values[] = {0.0,    -0.0, 1.0,  -1.0,  7.0,    -7.0,     26.0,   100.0,
                             2.5,    -2.5, 1e15, -1e15, 9e15,   1e300,    -1e300, 32768,
                             -32769, 0.1,  3.0,  -3.0,  1e-300, INFINITY, NAN};
    for (const double a : values) {
        for (const double b : values) {
            // A zero divisor gives 0 instead of fmod's NaN.
            const double expected = b == 0.0 ? 0.0 : std::fmod(a, b);
            const double got = *numeric_binary('%', a, b);
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << a << " % " << b;
            } else {
                EXPECT_EQ(got, expected) << a << " % " << b;
                // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked separately.
                EXPECT_EQ(std::signbit(got), std::signbit(expected)) << a << " % " << b;
            }
        }
    }
}

TEST(NumericOperator, UnaryOperatorsAndBytesWithoutMeaning) {
    // '!' works on 16 bits: 0 gives -1 and 65535 gives 0. 'n' is negation and has only a unary
    // form; '+' has only a binary one.
    EXPECT_EQ(numeric_unary('!', 0), -1);
    EXPECT_EQ(numeric_unary('!', 65535), 0);
    EXPECT_EQ(numeric_unary('n', 4), -4);
    EXPECT_FALSE(numeric_binary('n', 1, 2));
    EXPECT_FALSE(numeric_binary('x', 1, 2));
    EXPECT_FALSE(numeric_unary('+', 1));
}

struct StringCase {
    char symbol;
    std::string_view a;
    std::string_view b;
    bool result;
};

void PrintTo(const StringCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.a) << ' ' << c.symbol << ' ' << ::testing::PrintToString(c.b)
        << " is " << (c.result ? "true" : "false");
}

class StringComparison : public ::testing::TestWithParam<StringCase> {};

TEST_P(StringComparison, PutsTheSecondOperandFirst) {
    const StringCase& c = GetParam();
    auto bytes = [](std::string_view s) {
        return std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    // The comparison is b against a. '<' with "B", "A" holds because "A" sorts first. A shorter
    // prefix sorts before the longer string ("AB" before "ABC"). Bytes are unsigned, so 0xE9 sorts
    // after "z".
    EXPECT_EQ(string_comparison(static_cast<std::uint8_t>(c.symbol), bytes(c.a), bytes(c.b)),
              c.result)
        << ::testing::PrintToString(c);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StringComparison,
    ::testing::Values(StringCase{'<', "B", "A", true}, StringCase{'<', "A", "B", false},
                      StringCase{'>', "A", "B", true}, StringCase{'L', "A", "A", true},
                      StringCase{'G', "A", "B", true}, StringCase{'G', "B", "A", false},
                      StringCase{'=', "AB", "ABC", false}, StringCase{'#', "AB", "ABC", true},
                      StringCase{'<', "ABC", "AB", true}, StringCase{'=', "", "", true},
                      StringCase{'>', "\xE9", "z", false}, StringCase{'<', "\xE9", "z", true}),
    CaseName());

using OperatorEvaluation = ExpressionTest;

TEST_F(OperatorEvaluation, DivisionByZeroLeavesBothOperandsAndGoesOn) {
    evaluate(integer(7) + integer(1) + integer(0) + op('/') + op('+') + end());
    EXPECT_EQ(rt.errors.ErrorCode, 11);
    EXPECT_EQ(rt.errors.ErrorText, "Divide by zero error");
    // 1 and 0 stayed; '+' then added them.
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 2);
    EXPECT_EQ(number_result(rt), 1);
    EXPECT_EQ(rt.evaluator.ValueStack.at(1), 7);
}

TEST_F(OperatorEvaluation, NegativeZeroDivisorIsDivisionByZero) {
    // A -0.0 divisor compares equal to 0, so it raises error 11 too.
    evaluate(integer(1) + number(-0.0) + op('/') + end());
    EXPECT_EQ(rt.errors.ErrorCode, 11);
}

TEST_F(OperatorEvaluation, OverflowToInfinityIsAFloatingPointFault) {
    // 1e308 x 10 is infinite, which sets error 6.
    evaluate(number(1e308) + number(10) + op('*') + end());
    EXPECT_EQ(rt.errors.ErrorCode, 6);
}

TEST_F(OperatorEvaluation, ComparisonsOfStringsCombineAsNumbers) {
    // ("A" < "B") AND ("B" = "B"): the first is false because the second operand sorts first.
    evaluate(text("A") + text("B") + op('<') + text("B") + text("B") + op('=') + op('|') + end());
    // Each comparison pops its two strings and pushes -1 or 0, leaving only numbers for '|'.
    EXPECT_EQ(rt.evaluator.ContextFlag, 1);
    EXPECT_EQ(number_result(rt), -1);
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 1);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 0);
}

TEST_F(OperatorEvaluation, ConcatenationJoinsInTheLeftSlot) {
    // Each '+' joins the top string onto the one below and pops the top, so an empty operand
    // changes nothing.
    evaluate(text("AB") + text("") + op('+') + text("CD") + op('+') + end());
    EXPECT_EQ(rt.evaluator.ContextFlag, 0);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 1);
    EXPECT_EQ(top_string(), "ABCD");
    EXPECT_EQ(rt.evaluator.StringStack.top().length, 4);
}

TEST_F(OperatorEvaluation, AnEmptyVariableJoinsAsAnEmptyString) {
    // Offset 0 has never been assigned, so it has no block.
    evaluate(variable(TYPE_STRING, 0) + text("XY") + op('+') + end());
    EXPECT_EQ(top_string(), "XY");
}

TEST_F(OperatorEvaluation, AStringByteWithoutMeaningOnlyTurnsToNumbers) {
    // '*' has no string meaning: ContextFlag becomes 1, but the string stays on its stack.
    evaluate(text("A") + op('*') + end());
    EXPECT_EQ(rt.evaluator.ContextFlag, 1);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 1);
}

}  // namespace
}  // namespace kova::testing
