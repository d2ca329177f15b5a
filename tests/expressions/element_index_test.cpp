/*
 * Checks element_index, which turns the subscripts on a ValueStack and a parsed array reference
 * into an element number, and element_offset, which turns that number into a byte offset. Each
 * table row builds a TYPE_INTEGER reference with base 0 and its dimension words, pushes the
 * subscripts, runs both SubscriptForm values and expects every subscript but the first pushed to
 * be consumed.
 */
#include "expressions/element_index.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/expressions/expression_code.h"
#include "tests/support/case_names.h"

namespace kova::testing {
namespace {

struct IndexCase {
    const char* name;
    std::vector<double> subscripts;  // in the order they are pushed
    std::vector<std::uint16_t> words;
    std::uint16_t evaluator_index;
    std::uint16_t statement_index;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class ElementIndex : public ::testing::TestWithParam<IndexCase> {
  protected:
    std::uint16_t index_of(SubscriptForm form) {
        const IndexCase& c = GetParam();
        // Same layout as array() in expression_code.h: the type byte, a zero base word, then the
        // dimension count byte.
        Bytes reference{TYPE_INTEGER, 0, 0, static_cast<std::uint8_t>(c.words.size())};
        for (const std::uint16_t w : c.words)
            reference = reference + word(w);
        const CodeBlock code(reference);
        ValueStack stack;
        for (const double s : c.subscripts)
            stack.push(s);
        const std::uint16_t index = element_index(stack, code, read_array_reference(code, 0), form);
        // Only the subscript pushed first is left.
        EXPECT_EQ(stack.top_index(), 1);
        EXPECT_EQ(stack.top(), c.subscripts.front());
        return index;
    }
};

TEST_P(ElementIndex, EvaluatorForm) {
    EXPECT_EQ(index_of(SubscriptForm::Evaluator), GetParam().evaluator_index);
}

TEST_P(ElementIndex, StatementForm) {
    EXPECT_EQ(index_of(SubscriptForm::Statement), GetParam().statement_index);
}

// With two subscripts a and b the index is b x (W[1] + 1) + a. TwoDimensions gives 2 x 5 + 3 = 13,
// and WrapsAt16Bits gives 300 x 300 = 90000, which wraps to 90000 - 65536 = 24464. In
// MiddleSubscriptForms the evaluator form truncates first (61) and the statement form adds first
// (57).
INSTANTIATE_TEST_SUITE_P(
    Table, ElementIndex,
    ::testing::Values(IndexCase{"OneDimensionIgnoresW0", {7}, {1234}, 7, 7},
                      IndexCase{"FractionTruncates", {2.9}, {10}, 2, 2},
                      IndexCase{"SmallNegativeIsZero", {-0.5}, {10}, 0, 0},
                      IndexCase{"NegativeWraps", {-1}, {10}, 65535, 65535},
                      IndexCase{"TwoDimensions", {3, 2}, {99, 4}, 13, 13},
                      IndexCase{"TwoDimensionsW0Unused", {3, 2}, {0, 4}, 13, 13},
                      IndexCase{"FirstProductInFloatingPoint", {0, 0.5}, {9, 3}, 2, 2},
                      // (trunc(c x 5) + trunc(b)) x 4 + trunc(a) with a, b, c = 1, 2, 3
                      IndexCase{"ThreeDimensions", {1, 2, 3}, {9, 4, 3}, 69, 69},
                      // A middle subscript of -0.5: truncated first it adds 0, added first it
                      // truncates 14.5 to 14.
                      IndexCase{"MiddleSubscriptForms", {1, -0.5, 3}, {9, 4, 3}, 61, 57},
                      IndexCase{"WrapsAt16Bits", {0, 300}, {0, 299}, 24464, 24464}),
    CaseName());

// The offset is base plus index times the element size, wrapped to 16 bits: 100 + 13 x 8 = 204, 10
// + 65535 x 2 wraps to 8, and a string element takes 4 bytes.
TEST(ElementOffset, SizeByTypeWrappingAt16Bits) {
    EXPECT_EQ(element_offset({TYPE_DOUBLE, 100, 1, 0}, 13), 100 + 104);
    EXPECT_EQ(element_offset({TYPE_INTEGER, 10, 1, 0}, 65535), 8);
    EXPECT_EQ(element_offset({TYPE_STRING, 0, 1, 0}, 3), 12);
}

}  // namespace
}  // namespace kova::testing
