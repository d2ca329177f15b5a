/*
 * Lets a built-in function reach its arguments by position, counted down from the tops of the
 * ValueStack and the StringStack, and leave its result there. A numeric result overwrites the
 * first numeric argument once the others are dropped, so the stack grows by one at most. A string
 * result is pushed as a new slot. Only give_number sets ContextFlag to 1, marking a number as the
 * value produced last.
 */
#include "expressions/function_arguments.h"

#include "expressions/expression_runtime.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

// With top 5 and count 3, index 0 is slot 3 and index 2 is slot 5; with top 1 the same index 0
// gives -1 and falls back to slot 0.
std::uint16_t argument_slot(std::uint16_t top, std::uint16_t count, std::uint16_t index) {
    // Missing arguments name slot 0, which holds nothing.
    const int slot = top - count + 1 + index;
    return slot > 0 ? static_cast<std::uint16_t>(slot) : 0;
}

}  // namespace

double number_argument(const ExpressionRuntime& rt, std::uint16_t count, std::uint16_t index) {
    const ValueStack& values = rt.evaluator.ValueStack;
    return values.at(argument_slot(values.top_index(), count, index));
}

void give_number(ExpressionRuntime& rt, std::uint16_t count, double result) {
    ValueStack& values = rt.evaluator.ValueStack;
    // Dropping count - 1 leaves the first argument on top to be overwritten: count 2 drops one.
    // With count 0, or a stack emptied by the drop, the result is pushed instead.
    if (count > 0) drop_numbers(rt, count - 1);
    if (count == 0 || values.empty()) {
        values.push(result);
    } else {
        values.top() = result;
    }
    rt.evaluator.ContextFlag = 1;
}

void drop_numbers(ExpressionRuntime& rt, std::uint16_t count) {
    rt.evaluator.ValueStack.drop(count);
}

StringTemporary& string_argument(ExpressionRuntime& rt, std::uint16_t count, std::uint16_t index) {
    StringStack& strings = rt.evaluator.StringStack;
    return strings.at(argument_slot(strings.top_index(), count, index));
}

void drop_strings(ExpressionRuntime& rt, std::uint16_t count) {
    rt.evaluator.StringStack.drop(count);
}

void give_bytes(ExpressionRuntime& rt, std::span<const std::uint8_t> bytes) {
    // The bytes are written only when push_slot yields a slot; when it yields none, nothing is
    // pushed.
    if (StringTemporary* slot = rt.evaluator.StringStack.push_slot()) SetTemporary(*slot, bytes);
}

void give_string(ExpressionRuntime& rt, StringTemporary result) {
    rt.evaluator.StringStack.push(std::move(result));
}

}  // namespace kova
