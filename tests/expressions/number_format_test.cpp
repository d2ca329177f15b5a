/*
 * Checks format_number against a table: a leading space for non-negative values, six significant
 * digits, and an exponent of at least three digits once a value needs one. For example, 1234567
 * gives " 1.23457e+006" and 0.00001 gives " 1e-005".
 */
#include "expressions/number_format.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/case_names.h"

namespace kova {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.value << " as " << ::testing::PrintToString(c.text);
}

class NumberFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(NumberFormat, WritesSixDigitsAndThreeDigitExponents) {
    EXPECT_EQ(format_number(GetParam().value), GetParam().text);
}

// 999999.5 rounds up to seven digits and so switches to exponent form.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberFormat,
    ::testing::Values(FormatCase{0, " 0"}, FormatCase{5, " 5"}, FormatCase{-0.25, "-0.25"},
                      FormatCase{123456, " 123456"}, FormatCase{999999.5, " 1e+006"},
                      FormatCase{1000000, " 1e+006"}, FormatCase{1234567, " 1.23457e+006"},
                      FormatCase{0.0001, " 0.0001"}, FormatCase{0.00001, " 1e-005"},
                      FormatCase{-1.5e-10, "-1.5e-010"}, FormatCase{1e100, " 1e+100"},
                      FormatCase{2.5e-300, " 2.5e-300"}, FormatCase{1.0 / 3, " 0.333333"},
                      FormatCase{std::numeric_limits<double>::infinity(), " inf"}),
    testing::CaseName());

}  // namespace
}  // namespace kova
