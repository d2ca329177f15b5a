/*
 * Stores numbers into the VariableBlock under each type code with store_number and reads them back
 * with load_number. The tests check the conversion each type applies, and the error codes raised
 * when a value does not fit or an offset lies outside the block.
 */
#include <gtest/gtest.h>

#include "tests/expressions/expression_code.h"
#include "tests/support/case_names.h"

namespace kova::testing {
namespace {

struct StoreCase {
    std::uint8_t type;
    double stored;
    double read_back;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << "type " << int{c.type} << " stores " << c.stored << " reads " << c.read_back;
}

class StoreConversion : public ExpressionTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreConversion, ConvertsToTheTypeCode) {
    const StoreCase& c = GetParam();
    store_number(rt, c.type, 8, c.stored);
    EXPECT_EQ(load_number(rt, c.type, 8), c.read_back) << int{c.type} << ": " << c.stored;
    EXPECT_EQ(rt.errors.ErrorCode, 0);
}

// INTEGER truncates toward zero and wraps in 16 bits, so 32768 reads -32768, 40000 reads 40000 -
// 65536 = -25536, and 1e300 reads 0 with no error. LONG wraps 2147483648 to -2147483648, and
// SINGLE rounds 0.1 to the nearest float.
INSTANTIATE_TEST_SUITE_P(
    Table, StoreConversion,
    ::testing::Values(StoreCase{TYPE_INTEGER, 32767.9, 32767},
                      StoreCase{TYPE_INTEGER, 32768, -32768}, StoreCase{TYPE_INTEGER, -0.9, 0},
                      StoreCase{TYPE_INTEGER, -2.7, -2}, StoreCase{TYPE_INTEGER, 40000, -25536},
                      StoreCase{TYPE_INTEGER, 1e300, 0},
                      StoreCase{TYPE_LONG, 2147483648.0, -2147483648.0},
                      StoreCase{TYPE_LONG, -70000.5, -70000},
                      StoreCase{TYPE_SINGLE, 0.1, 0.100000001490116119384765625},
                      StoreCase{TYPE_DOUBLE, 0.1, 0.1}),
    CaseName());

TEST_F(ExpressionTest, ASingleBeyondItsRangeIsAFloatingPointFault) {
    store_number(rt, TYPE_SINGLE, 8, 1e300);
    EXPECT_EQ(rt.errors.ErrorCode, 6);
}

TEST_F(ExpressionTest, AccessOutsideTheVariableBlockIsSubscriptOutOfRange) {
    // An 8-byte double placed 4 bytes before the end runs past the block.
    store_number(rt, TYPE_DOUBLE, kVariableSize - 4, 1.0);
    EXPECT_EQ(rt.errors.ErrorCode, 9);
    EXPECT_EQ(rt.errors.ErrorText, "Subscript out of range");
    // Cleared so the next check shows the load raising error 9 on its own.
    rt.errors.ErrorCode = 0;
    EXPECT_EQ(load_number(rt, TYPE_INTEGER, 0xFFFF), 0);
    EXPECT_EQ(rt.errors.ErrorCode, 9);
}

}  // namespace
}  // namespace kova::testing
