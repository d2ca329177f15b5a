#include "expressions/evaluator.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/errors.h"
#include "expressions/element_index.h"
#include "expressions/expression_code.h"
#include "expressions/expression_runtime.h"
#include "expressions/operators.h"
#include "expressions/string_storage.h"
#include "expressions/user_function_call.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

// A string literal holds at most this many characters; the rest up to its 0 is skipped.
constexpr std::size_t kLiteralLimit = 253;

void start_evaluation(EvaluatorState& ev) {
    ev.ContextFlag = 0;
    if (ev.NestedRunDepth == 0) {
        ev.ValueStack.clear();
        ev.StringStack.set_top_index(0);
    } else {
        // Values pushed before a pending user-function call survive.
        ev.ValueStack.set_top_index(ev.SavedValueTop);
        ev.StringStack.set_top_index(ev.SavedStringTop);
    }
}

void push_string_variable(ExpressionRuntime& rt, std::uint16_t offset) {
    rt.evaluator.LastStringVariable = offset;
    if (StringTemporary bound;
        rt.string_bindings.read && rt.string_bindings.read(rt, offset, bound)) {
        rt.evaluator.StringStack.push(std::move(bound));
        return;
    }
    const StringDescriptor descriptor = load_descriptor(rt, offset);
    rt.evaluator.StringStack.push(FetchString(rt, descriptor.id, descriptor.length));
}

// Returns the offset of the next element.
std::uint32_t push_variable(ExpressionRuntime& rt, std::uint32_t at) {
    EvaluatorState& ev = rt.evaluator;
    const CodeBlock& code = rt.program.Code;
    const std::uint8_t subtype = code.byte(at + 1);
    if (subtype < TYPE_STRING) ev.ContextFlag = 1;
    if (subtype == TYPE_STRING) ev.ContextFlag = 0;
    switch (subtype) {
        case TYPE_INTEGER:
        case TYPE_LONG:
        case TYPE_SINGLE:
        case TYPE_DOUBLE:
            ev.ValueStack.push(load_number(rt, subtype, code.word(at + 2)));
            return at + 4;
        case TYPE_STRING:
            push_string_variable(rt, code.word(at + 2));
            return at + 4;
        case SUBTYPE_ARRAY_ELEMENT: {
            const ArrayReference array = read_array_reference(code, at + 2);
            const std::uint16_t index =
                element_index(ev.ValueStack, code, array, SubscriptForm::Evaluator);
            const std::uint16_t offset = element_offset(array, index);
            if (array.type == TYPE_STRING) {
                ev.ContextFlag = 0;
                push_string_variable(rt, offset);
                ev.ValueStack.pop();
            } else {
                ev.ContextFlag = 1;
                ev.ValueStack.top() = load_number(rt, array.type, offset);
            }
            return array.end();
        }
        case SUBTYPE_USER_FUNCTION:
            call_user_function(rt, at);
            return at + 6;
        default:
            // No such variable: the subtype byte is read as the next class byte.
            return at + 1;
    }
}

template <typename Value>
double literal(const CodeBlock& code, std::uint32_t at) {
    std::array<std::uint8_t, sizeof(Value)> bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = code.byte(at + i);
    return std::bit_cast<Value>(bytes);
}

// Returns the offset after the literal's 0 byte; past the CodeBlock when it has none.
std::uint32_t push_string_literal(ExpressionRuntime& rt, std::uint32_t at) {
    const CodeBlock& code = rt.program.Code;
    std::array<std::uint8_t, kLiteralLimit> text;
    std::size_t length = 0;
    std::uint32_t end = at;
    for (; code.contains(end) && code.byte(end) != 0; ++end) {
        if (length < kLiteralLimit) text[length++] = code.byte(end);
    }
    rt.evaluator.StringStack.push(MakeTemporary(std::span(text.data(), length)));
    return end + 1;
}

std::uint32_t push_literal(ExpressionRuntime& rt, std::uint32_t at) {
    EvaluatorState& ev = rt.evaluator;
    const CodeBlock& code = rt.program.Code;
    const std::uint8_t subtype = code.byte(at + 1);
    if (subtype < TYPE_STRING) ev.ContextFlag = 1;
    switch (subtype) {
        case TYPE_INTEGER:
            ev.ValueStack.push(static_cast<std::int16_t>(code.word(at + 2)));
            return at + 4;
        case TYPE_LONG:
            ev.ValueStack.push(literal<std::int32_t>(code, at + 2));
            return at + 6;
        case TYPE_SINGLE:
            ev.ValueStack.push(literal<float>(code, at + 2));
            return at + 6;
        case TYPE_DOUBLE:
            ev.ValueStack.push(literal<double>(code, at + 2));
            return at + 10;
        case TYPE_STRING:
            ev.ContextFlag = 0;
            return push_string_literal(rt, at + 2);
        default:
            return at + 1;
    }
}

void apply_function(ExpressionRuntime& rt, std::uint8_t code) {
    rt.evaluator.ContextFlag = 0;
    if (const FunctionHandler handler = rt.dispatch.functions[code]) handler(rt);
}

// A stack that could not take a push turns into a runtime error of the statement.
void report_overflow(ExpressionRuntime& rt) {
    EvaluatorState& ev = rt.evaluator;
    if (!ev.ValueStack.overflowed() && !ev.StringStack.overflowed()) return;
    ev.ValueStack.clear_overflow();
    ev.StringStack.clear_overflow();
    raise_error(rt, errors::ExpressionTooComplex);
}

}  // namespace

std::uint32_t Evaluate(ExpressionRuntime& rt, std::uint32_t start) {
    start_evaluation(rt.evaluator);
    // The position belongs to this activation: a user-function call inside evaluates
    // other expressions before this one continues.
    std::uint32_t at = start;
    for (;;) {
        const std::uint8_t element = rt.program.Code.byte(at);
        switch (element) {
            case ELEMENT_END:
                report_overflow(rt);
                return at;
            case ELEMENT_VARIABLE:
                at = push_variable(rt, at);
                break;
            case ELEMENT_LITERAL:
                at = push_literal(rt, at);
                break;
            case ELEMENT_FUNCTION:
                apply_function(rt, rt.program.Code.byte(at + 1));
                at += 2;
                break;
            default:
                apply_operator(rt, element);
                ++at;
                break;
        }
    }
}

void evaluate_operand(ExpressionRuntime& rt) {
    rt.loop.ProgramCounter = Evaluate(rt, rt.loop.ProgramCounter) + 1;
}

double number_result(const ExpressionRuntime& rt) {
    return rt.evaluator.ValueStack.top();
}

StringTemporary take_string_result(ExpressionRuntime& rt) {
    return rt.evaluator.StringStack.pop();
}

}  // namespace kova
