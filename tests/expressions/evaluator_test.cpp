/*
 * Runs Evaluate over byte code built with the expression_code.h helpers and checks what it leaves
 * in the runtime. The checks cover the offset it returns, the ValueStack and StringStack,
 * ContextFlag (1 after a number, 0 after a string), LastStringVariable and the error state. Each
 * evaluate call loads a new CodeBlock and starts at offset 0.
 */
#include "expressions/evaluator.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/expressions/expression_code.h"

namespace kova::testing {
namespace {

using Evaluator = ExpressionTest;

TEST_F(Evaluator, TheTerminatorAloneLeavesEmptyStacks) {
    load(integer(1) + end() + end());
    // integer(1) takes four bytes, so offset 4 is the first 0 byte and Evaluate returns where it
    // stopped without pushing anything.
    EXPECT_EQ(Evaluate(rt, 4), 4u);
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 0);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 0);
    EXPECT_EQ(rt.evaluator.ContextFlag, 0);
}

TEST_F(Evaluator, ReturnsTheTerminatorAfterMixedElements) {
    const Bytes code = number(1.5) + integer(2) + op('*') + text("ab") + function(16) + end();
    // The result is the offset of the last byte, the terminator; function(16) has no handler, so
    // "ab" stays on top.
    EXPECT_EQ(evaluate(code), code.size() - 1);
    EXPECT_EQ(rt.evaluator.ValueStack.top(), 3.0);
    EXPECT_EQ(top_string(), "ab");
}

TEST_F(Evaluator, LiteralsAndVariablesOfEveryType) {
    store_number(rt, TYPE_INTEGER, 0, -5);
    store_number(rt, TYPE_LONG, 2, 100000);
    store_number(rt, TYPE_SINGLE, 6, 0.5);
    store_number(rt, TYPE_DOUBLE, 10, 0.1);
    Bytes long_literal = Bytes{2, 2} + word(0x86A0) + word(1);    // 100000
    Bytes single_literal = Bytes{2, 3} + word(0) + word(0x3FC0);  // 1.5f
    evaluate(variable(TYPE_INTEGER, 0) + variable(TYPE_LONG, 2) + variable(TYPE_SINGLE, 6) +
             variable(TYPE_DOUBLE, 10) + long_literal + single_literal + end());
    const ValueStack& values = rt.evaluator.ValueStack;
    // Stack positions start at 1; top_index 0 means empty.
    EXPECT_EQ(values.top_index(), 6);
    EXPECT_EQ(values.at(1), -5);
    EXPECT_EQ(values.at(2), 100000);
    EXPECT_EQ(values.at(3), 0.5);
    EXPECT_EQ(values.at(4), 0.1);
    EXPECT_EQ(values.at(5), 100000);
    EXPECT_EQ(values.at(6), 1.5);
    EXPECT_EQ(rt.evaluator.ContextFlag, 1);
}

TEST_F(Evaluator, EmptyLiteralHasABlockAndAnUnassignedVariableHasNone) {
    // Offset 20 of the zero-filled VariableBlock has never been assigned, unlike the empty
    // literal.
    evaluate(text("") + variable(TYPE_STRING, 20) + end());
    const StringStack& strings = rt.evaluator.StringStack;
    EXPECT_TRUE(strings.at(1).has_block());
    EXPECT_EQ(strings.at(1).length, 0);
    EXPECT_FALSE(strings.at(2).has_block());
    EXPECT_EQ(strings.at(2).length, 0);
    EXPECT_EQ(rt.evaluator.LastStringVariable, 20);
    EXPECT_EQ(rt.evaluator.ContextFlag, 0);
}

TEST_F(Evaluator, StringVariablesAndElementsPushCopies) {
    set_string_variable(20, "HELLO");
    set_string_variable(40 + 2 * 4, "ELEMENT");
    // One dimension, so the word 9 is unused and the element lies at base 40 + 2 x 4 bytes per
    // descriptor = 48.
    evaluate(variable(TYPE_STRING, 20) + integer(2) + element(TYPE_STRING, 40, {9}) + end());
    EXPECT_EQ(top_string(), "ELEMENT");
    EXPECT_EQ(rt.evaluator.LastStringVariable, 48);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 2);
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 0);  // the subscript is gone
}

TEST_F(Evaluator, NumericElementReplacesItsSubscripts) {
    store_number(rt, TYPE_INTEGER, 100 + 13 * 2, 77);
    // Subscripts 3 and 2 give element 2 x 5 + 3 = 13, so offset 100 + 13 x 2; the 9 below them is
    // untouched.
    evaluate(integer(9) + integer(3) + integer(2) + element(TYPE_INTEGER, 100, {99, 4}) + end());
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 2);
    EXPECT_EQ(number_result(rt), 77);
    EXPECT_EQ(rt.evaluator.ValueStack.at(1), 9);
}

TEST_F(Evaluator, AnElementOutsideTheVariableBlockIsSubscriptOutOfRange) {
    // Subscript -1 wraps to 65535, and 4 + 65535 x 8 wraps to 65532, past the 256-byte block:
    // error 9, with a 0 pushed in the element's place.
    evaluate(integer(-1) + element(TYPE_DOUBLE, 4, {9}) + end());
    EXPECT_EQ(rt.errors.ErrorCode, 9);
    EXPECT_EQ(number_result(rt), 0);
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 1);
}

TEST_F(Evaluator, FunctionCodesWithoutAFunctionLeaveTheStacks) {
    for (const std::uint8_t code : {0, 16, 164, 200}) {
        evaluate(integer(4) + function(code) + integer(5) + end());
        EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 2) << int{code};
        EXPECT_EQ(number_result(rt), 5);
    }
}

TEST_F(Evaluator, UnknownSubtypesAreReadAsTheNextClassByte) {
    // Class 1 subtype 9 pushes nothing and 9 is then an operator; the subtype 0 of the
    // class-2 element is the terminator.
    const Bytes code = Bytes{1, 9} + integer(3) + Bytes{2, 0} + integer(4) + end();
    // Offset 7 is the 0 of Bytes{2, 0}, so integer(4) is never read and only the 3 is pushed.
    EXPECT_EQ(evaluate(code), 7u);
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 1);
}

TEST_F(Evaluator, ALiteralKeepsAtMost253Characters) {
    evaluate(text(std::string(253, 'x')) + end());
    EXPECT_EQ(rt.evaluator.StringStack.top().length, 253);
    const Bytes code = text(std::string(300, 'y')) + integer(1) + end();
    // The 300 characters are still skipped up to their 0 byte, so evaluation reaches the final
    // terminator.
    EXPECT_EQ(evaluate(code), code.size() - 1);
    EXPECT_EQ(rt.evaluator.StringStack.top().length, 253);
}

TEST_F(Evaluator, AnUnterminatedLiteralEndsPastTheCodeBlock) {
    const Bytes code = integer(1) + Bytes{2, 5, 'a', 'b'};
    EXPECT_GE(evaluate(code), code.size());
}

TEST_F(Evaluator, OverflowingAStackIsAnErrorNotAWriteBeyondIt) {
    Bytes code;
    // Sixty entries go onto each stack; both stop at 49 with error 16 rather than growing.
    for (int i = 0; i < 60; ++i)
        code = code + integer(1);
    for (int i = 0; i < 60; ++i)
        code = code + text("s");
    evaluate(code + end());
    EXPECT_EQ(rt.errors.ErrorCode, 16);
    EXPECT_EQ(rt.errors.ErrorText, "Expression too complex");
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 49);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 49);
}

TEST_F(Evaluator, ATopLevelEvaluationStartsWithClearedStacks) {
    evaluate(integer(1) + integer(2) + text("x") + end());
    // The second evaluate starts with empty stacks, so '+' finds no operands and position 1 reads
    // 0.
    evaluate(op('+') + end());
    EXPECT_EQ(rt.evaluator.ValueStack.top_index(), 0);
    EXPECT_EQ(rt.evaluator.ValueStack.at(1), 0);
    EXPECT_EQ(rt.evaluator.StringStack.top_index(), 0);
}

}  // namespace
}  // namespace kova::testing
