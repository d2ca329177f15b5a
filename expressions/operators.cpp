/*
 * Applies the one-byte operators to the evaluator's stacks, and answers per-byte numeric and
 * string queries from the operator list. apply_operator picks the numeric path when ContextFlag is
 * nonzero and the string path otherwise. The numeric path rewrites the ValueStack's top in place
 * for a unary byte, or pops the right operand and overwrites the left with the result. The string
 * path joins the top two StringStack temporaries, or drops them and pushes a truth value onto the
 * ValueStack. A byte with no meaning on the chosen path leaves both stacks as they were.
 */
#include "expressions/operators.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "expressions/conversions.h"
#include "expressions/expression_runtime.h"
#include "expressions/operator_list.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

void apply_numeric(ExpressionRuntime& rt, std::uint8_t symbol) {
    ValueStack& stack = rt.evaluator.ValueStack;
    const std::uint16_t top = stack.top_index();
    // A unary byte touches only the top value; any other byte falls through to the two-operand
    // case.
    if (const std::optional<double> result = numeric_unary(symbol, stack.top())) {
        stack.top() = *result;
        return;
    }
    const double a = stack.at(static_cast<std::uint16_t>(top - 1));
    const double b = stack.top();
    if (symbol == '/' && b == 0.0) {
        // No quotient: both operands stay where they are.
        raise_error(rt, errors::DivideByZero);
        return;
    }
    const std::optional<double> result = numeric_binary(symbol, a, b);
    if (!result) return;
    // A fault is raised but the result is still stored: 1e308 * 10 gives infinity, which replaces
    // both operands after the error.
    if (arithmetic_fault(symbol, a, b, *result)) raise_error(rt, errors::FloatingPoint);
    stack.pop();
    stack.top() = *result;
}

void apply_string(ExpressionRuntime& rt, std::uint8_t symbol) {
    EvaluatorState& ev = rt.evaluator;
    StringStack& stack = ev.StringStack;
    ev.ContextFlag = 1;
    // Without two strings there is nothing to join or compare.
    if (stack.top_index() < 2) return;
    StringTemporary& a = stack.at(static_cast<std::uint16_t>(stack.top_index() - 1));
    if (symbol == '+') {
        JoinTemporaries(rt, a, stack.top());
        stack.pop();
        // The joined result is still a string, so the context goes back to string; a comparison
        // leaves it numeric because its truth sits on the ValueStack.
        ev.ContextFlag = 0;
        return;
    }
    const std::optional<bool> result = string_comparison(symbol, a.bytes(), stack.top().bytes());
    if (!result) return;
    // The truth is pushed before the two strings are dropped; both operands leave the StringStack.
    ev.ValueStack.push(operators::truth(*result));
    stack.drop(2);
}

}  // namespace

std::optional<double> numeric_binary(std::uint8_t symbol, double a, double b) {
    const OperatorInfo* info = find_operator(symbol);
    // Unary rows are excluded, so a binary caller never gets NOT or negation with a dummy right
    // operand.
    if (info == nullptr || info->kind == OperatorKind::Unary) return std::nullopt;
    return info->numeric(a, b);
}

std::optional<double> numeric_unary(std::uint8_t symbol, double a) {
    const OperatorInfo* info = find_operator(symbol);
    if (info == nullptr || info->kind != OperatorKind::Unary) return std::nullopt;
    return info->numeric(a, 0.0);
}

std::optional<bool> string_comparison(std::uint8_t symbol, std::span<const std::uint8_t> a,
                                      std::span<const std::uint8_t> b) {
    // The right operand is compared against the left: with a = "AB" and b = "B", b orders greater,
    // so '>' is true and '<' false.
    const OperatorInfo* info = find_operator(symbol);
    if (info == nullptr || info->kind != OperatorKind::Comparison) return std::nullopt;
    // Byte by byte as unsigned values; a proper prefix sorts first.
    return info->ordered(
        std::lexicographical_compare_three_way(b.begin(), b.end(), a.begin(), a.end()));
}

void apply_operator(ExpressionRuntime& rt, std::uint8_t symbol) {
    if (rt.evaluator.ContextFlag != 0) {
        apply_numeric(rt, symbol);
    } else {
        apply_string(rt, symbol);
    }
}

}  // namespace kova
