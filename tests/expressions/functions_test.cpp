// Tables of cases for the built-in functions, one per theme.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/function_list.h"

#include "tests/expressions/function_case.h"
#include "tests/support/case_names.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace std::string_literals;

// Each case gets a fresh Session; SetUp sets KOVA_TEST_VARIABLE for FN_ENVIRON, overwriting any
// earlier value.
class Function : public ::testing::TestWithParam<FunctionCase> {
  protected:
    void SetUp() override { ::setenv("KOVA_TEST_VARIABLE", "set", 1); }
    Session session;
};

TEST_P(Function, LeavesItsResult) {
    expect_function_result(session.rt(), GetParam());
}

// FN_INT rounds down (-2.5 gives -3), while FN_FIX truncates and wraps to a signed 16-bit value:
// 40000 - 65536 = -25536, 32768 gives -32768, and 1e300 gives 0. FN_SGN of -0.0 is 0. FN_LOW_WORD
// and FN_HIGH_WORD read the two 16-bit halves unsigned: 65537.9 truncates to 65537, whose low word
// is 1, and -1 gives 65535 in both.
INSTANTIATE_TEST_SUITE_P(
    Numeric, Function,
    ::testing::Values(
        FunctionCase{"FN_SIN", {0}, {}, 0.0}, FunctionCase{"FN_COS", {0}, {}, 1.0},
        FunctionCase{"FN_TAN", {0}, {}, 0.0}, FunctionCase{"FN_ATN", {1}, {}, 0.78539816339744828},
        FunctionCase{"FN_ABS", {-2.5}, {}, 2.5}, FunctionCase{"FN_INT", {-2.5}, {}, -3.0},
        FunctionCase{"FN_INT", {2.9}, {}, 2.0}, FunctionCase{"FN_CEIL", {-2.5}, {}, -2.0},
        FunctionCase{"FN_EXP", {0}, {}, 1.0}, FunctionCase{"FN_LOG", {1}, {}, 0.0},
        FunctionCase{"FN_LOG10", {1000}, {}, 3.0}, FunctionCase{"FN_SQR", {16}, {}, 4.0},
        FunctionCase{"FN_FIX", {3.7}, {}, 3.0}, FunctionCase{"FN_FIX", {-3.7}, {}, -3.0},
        FunctionCase{"FN_FIX", {40000}, {}, -25536.0},
        FunctionCase{"FN_FIX", {32768}, {}, -32768.0}, FunctionCase{"FN_FIX", {1e300}, {}, 0.0},
        FunctionCase{"FN_SGN", {-0.0}, {}, 0.0}, FunctionCase{"FN_SGN", {-5}, {}, -1.0},
        FunctionCase{"FN_SGN", {0.1}, {}, 1.0}, FunctionCase{"FN_LOW_WORD", {-1}, {}, 65535.0},
        FunctionCase{"FN_LOW_WORD", {65537.9}, {}, 1.0},
        FunctionCase{"FN_HIGH_WORD", {3 * 65536.0 + 5}, {}, 3.0},
        FunctionCase{"FN_HIGH_WORD", {-1}, {}, 65535.0}),
    CaseName());

// Numbers are pushed before strings. FN_MID with length 0 takes the rest, and a start of 0 gives
// nothing; FN_LEFT of -1 keeps the whole string. Character codes are taken modulo 256, so 321
// gives "A", and counts are truncated, so 3.9 gives three spaces. FN_INSTR returns 1-based
// positions. A start below 1 searches from 1, and an empty pattern returns the start unless that
// lies past the end. The search stops at a 0 byte, as does FN_LCASE. Characters next to the
// letters, such as [ and @, keep their case. An environment name differing in case finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Strings, Function,
    ::testing::Values(
        FunctionCase{"FN_MID", {2, 0}, {"hello"}, "ello"s},
        FunctionCase{"FN_MID", {2, 2}, {"hello"}, "el"s},
        FunctionCase{"FN_MID", {2, 10}, {"hello"}, "ello"s},
        FunctionCase{"FN_MID", {6, 0}, {"hello"}, ""s},
        FunctionCase{"FN_MID", {0, 0}, {"hello"}, ""s}, FunctionCase{"FN_MID", {1, 1}, {""}, ""s},
        FunctionCase{"FN_LEFT", {-1}, {"hello"}, "hello"s},
        FunctionCase{"FN_LEFT", {0}, {"hello"}, ""s},
        FunctionCase{"FN_LEFT", {2}, {"hello"}, "he"s},
        FunctionCase{"FN_RIGHT", {2}, {"hello"}, "lo"s},
        FunctionCase{"FN_RIGHT", {9}, {"hello"}, "hello"s},
        FunctionCase{"FN_RIGHT", {2}, {""}, ""s}, FunctionCase{"FN_CHR", {321}, {}, "A"s},
        FunctionCase{"FN_CHR", {0}, {}, "\0"s}, FunctionCase{"FN_SPACE", {3.9}, {}, "   "s},
        FunctionCase{"FN_SPACE", {-2}, {}, ""s}, FunctionCase{"FN_STRING", {3, 42}, {}, "***"s},
        FunctionCase{"FN_STRING", {2, 321}, {}, "AA"s}, FunctionCase{"FN_ASC", {}, {""}, 0.0},
        FunctionCase{"FN_ASC", {}, {"\xff"}, 255.0},
        FunctionCase{"FN_INSTR", {3}, {"abcbcd", "bc"}, 4.0},
        FunctionCase{"FN_INSTR", {-5}, {"abcbcd", "bc"}, 2.0},
        FunctionCase{"FN_INSTR", {1}, {"abcbcd", "x"}, 0.0},
        FunctionCase{"FN_INSTR", {3}, {"abcbcd", ""}, 3.0},
        FunctionCase{"FN_INSTR", {8}, {"abcbcd", ""}, 0.0},
        FunctionCase{"FN_INSTR", {1}, {"ab\0bc"s, "bc"}, 0.0},
        FunctionCase{"FN_LCASE", {}, {"AbZ[@"}, "abz[@"s},
        FunctionCase{"FN_LCASE", {}, {"A\0B"s}, "a\0B"s},
        FunctionCase{"FN_UCASE", {}, {"aBz{`"}, "ABZ{`"s},
        FunctionCase{"FN_LEN", {}, {"a\0b"s}, 3.0},
        FunctionCase{"FN_REVERSE", {}, {"abcd"}, "dcba"s},
        FunctionCase{"FN_REVERSE", {}, {"abc"}, "cba"s}, FunctionCase{"FN_REVERSE", {}, {""}, ""s},
        FunctionCase{"FN_RTRIM", {}, {"   "}, ""s},
        FunctionCase{"FN_RTRIM", {}, {" a b  "}, " a b"s},
        FunctionCase{"FN_LTRIM", {}, {"  x"}, "x"s}, FunctionCase{"FN_LTRIM", {}, {"x "}, "x "s},
        FunctionCase{"FN_ENVIRON", {}, {"KOVA_TEST_VARIABLE"}, "set"s},
        FunctionCase{"FN_ENVIRON", {}, {"KOVA_TEST_variable"}, ""s}),
    CaseName());

// FN_STR puts a space before non-negative numbers and writes exponents with three digits. FN_VAL
// skips leading blanks and tabs and accepts D as an exponent letter. It ignores an exponent
// without digits ("2E+" is 2) and gives 0 when no number starts the string. FN_HEX works on the
// truncated value wrapped to 16 bits, so 65536 gives "0". The MK functions write the value's bytes
// low byte first, and the CV functions read them back; a one-byte FN_CVI input reads as that byte.
// FN_BIN's second argument chooses 8 or 16 digits, and FN_BIN_VALUE's makes the digits read as
// signed; "x1x1" reads as 0101.
INSTANTIATE_TEST_SUITE_P(
    Conversions, Function,
    ::testing::Values(
        FunctionCase{"FN_STR", {5}, {}, " 5"s}, FunctionCase{"FN_STR", {1000000}, {}, " 1e+006"s},
        FunctionCase{"FN_STR", {-0.25}, {}, "-0.25"s},
        FunctionCase{"FN_VAL", {}, {" 12.5xyz"}, 12.5},
        FunctionCase{"FN_VAL", {}, {"-3e2"}, -300.0}, FunctionCase{"FN_VAL", {}, {"1.5D3"}, 1500.0},
        FunctionCase{"FN_VAL", {}, {"\t+.5"}, 0.5}, FunctionCase{"FN_VAL", {}, {"2E+"}, 2.0},
        FunctionCase{"FN_VAL", {}, {"abc"}, 0.0}, FunctionCase{"FN_VAL", {}, {""}, 0.0},
        FunctionCase{"FN_HEX", {-1}, {}, "FFFF"s}, FunctionCase{"FN_HEX", {65536}, {}, "0"s},
        FunctionCase{"FN_HEX", {254.9}, {}, "FE"s}, FunctionCase{"FN_OCT", {8}, {}, "10"s},
        FunctionCase{"FN_MKI", {256}, {}, "\0\1"s}, FunctionCase{"FN_MKI", {-2}, {}, "\xfe\xff"s},
        FunctionCase{"FN_MKL", {-2}, {}, "\xfe\xff\xff\xff"s},
        FunctionCase{"FN_MKS", {1.5}, {}, "\0\0\xc0\x3f"s},
        FunctionCase{"FN_MKD", {1}, {}, "\0\0\0\0\0\0\xf0\x3f"s},
        FunctionCase{"FN_CVI", {}, {"\0\1"s}, 256.0},
        FunctionCase{"FN_CVI", {}, {"\xfe\xff"s}, -2.0}, FunctionCase{"FN_CVI", {}, {"\1"s}, 1.0},
        FunctionCase{"FN_CVL", {}, {"\0\0\1\0"s}, 65536.0},
        FunctionCase{"FN_CVS", {}, {"\xcd\xcc\xcc\x3d"s}, 0.10000000149011612},
        FunctionCase{"FN_CVD", {}, {"\0\0\0\0\0\0\xf0\x3f"s}, 1.0},
        FunctionCase{"FN_BIN", {5, 0}, {}, "00000101"s},
        FunctionCase{"FN_BIN", {5, 1}, {}, "0000000000000101"s},
        FunctionCase{"FN_BIN_VALUE", {0}, {"11111111"}, 255.0},
        FunctionCase{"FN_BIN_VALUE", {1}, {"11111111"}, -1.0},
        FunctionCase{"FN_BIN_VALUE", {1}, {"0101"}, 5.0},
        FunctionCase{"FN_BIN_VALUE", {0}, {"x1x1"}, 5.0}),
    CaseName());

// The first call's second argument changes the digit characters to '.' and '*'; the second call,
// with 0, still uses them.
TEST(FunctionState, BinaryDigitCharactersStayChosen) {
    Session session;
    expect_function_result(session.rt(), {"FN_BIN", {5, 42 * 255 + 46}, {}, ".....*.*"s});
    // Removes the first result so that the second call again leaves exactly one string.
    session.rt().evaluator.StringStack.drop(1);
    expect_function_result(session.rt(), {"FN_BIN", {5, 0}, {}, ".....*.*"s});
}

TEST(FunctionState, MissingStringArgumentsLeaveTheStacksEmpty) {
    Session session;
    EvaluatorState& ev = session.rt().evaluator;
    // No strings were pushed; each handler must leave the string stack empty, and popping it then
    // gives a temporary without a block.
    for (std::string_view name : {"FN_ENVIRON", "FN_MID", "FN_LTRIM"}) {
        for (const FunctionInfo& info : kFunctions) {
            if (info.name == name) info.handler(session.rt());
        }
        EXPECT_TRUE(ev.StringStack.empty()) << name;
        EXPECT_FALSE(ev.StringStack.pop().has_block()) << name;
    }
}

}  // namespace
}  // namespace kova::testing
