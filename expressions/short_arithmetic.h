// Short expressions (see `Arithmetic`) worked out in registers, inline where they run:
// in the evaluator and in the run loop's statements.
#pragma once

#include <cstdint>

#include "core/type_codes.h"
#include "expressions/arithmetic_run.h"
#include "expressions/decoded_expressions.h"
#include "expressions/evaluator.h"
#include "expressions/expression_runtime.h"
#include "expressions/operator_list.h"
#include "expressions/operators.h"

namespace kova {

// The element of a numeric array of one dimension whose subscript is `value`, in its place;
// false when it lies outside the VariableBlock, which the walk raises.
bool load_element(const Step& step, const std::uint8_t* variables, std::size_t size, double& value);

// The operator told apart as `Kind` (byte `symbol`) on a and b; false where the walk
// would raise.
template <StepKind Kind>
[[gnu::always_inline]] inline bool operate(std::uint8_t symbol, double a, double b,
                                           double& result) {
    if constexpr (Kind == StepKind::Add) {
        result = a + b;
    } else if constexpr (Kind == StepKind::Subtract) {
        result = a - b;
    } else if constexpr (Kind == StepKind::Multiply) {
        result = a * b;
    } else if constexpr (Kind == StepKind::Divide) {
        if (b == 0.0) return false;
        result = a / b;
    } else if constexpr (Kind == StepKind::Remainder) {
        result = operators::remainder(a, b);
    } else {
        bool truth;
        if constexpr (Kind == StepKind::Less) truth = a < b;
        if constexpr (Kind == StepKind::Greater) truth = a > b;
        if constexpr (Kind == StepKind::Equal) truth = a == b;
        if constexpr (Kind == StepKind::NotEqual) truth = a != b;
        if constexpr (Kind == StepKind::LessEqual) truth = a <= b;
        if constexpr (Kind == StepKind::GreaterEqual) truth = a >= b;
        result = operators::truth(truth);
        return true;
    }
    return !arithmetic_fault(symbol, a, b, result);
}

// The value a load or a literal step of kind `Kind` pushes.
template <StepKind Kind>
[[gnu::always_inline]] inline double load(const DecodedExpressions& decoded,
                                          const std::uint8_t* variables, const Step& step) {
    if constexpr (Kind == StepKind::LoadInteger)
        return stored<std::int16_t>(variables, step.offset);
    if constexpr (Kind == StepKind::LoadLong) return stored<std::int32_t>(variables, step.offset);
    if constexpr (Kind == StepKind::LoadSingle) return stored<float>(variables, step.offset);
    if constexpr (Kind == StepKind::LoadDouble) return stored<double>(variables, step.offset);
    if constexpr (Kind == StepKind::Number) return decoded.constant(step.wide);
}

[[gnu::always_inline]] inline double operand(const DecodedExpressions& decoded,
                                             const std::uint8_t* variables, const Step& step) {
    switch (step.kind) {
        case StepKind::LoadInteger:
            return load<StepKind::LoadInteger>(decoded, variables, step);
        case StepKind::LoadLong:
            return load<StepKind::LoadLong>(decoded, variables, step);
        case StepKind::LoadSingle:
            return load<StepKind::LoadSingle>(decoded, variables, step);
        case StepKind::LoadDouble:
            return load<StepKind::LoadDouble>(decoded, variables, step);
        default:
            return load<StepKind::Number>(decoded, variables, step);
    }
}

// The told-apart operator `op` on a and b.
[[gnu::always_inline]] inline bool combine(const Step& op, double a, double b, double& value) {
    switch (op.kind) {
        case StepKind::Add:
            return operate<StepKind::Add>(op.type, a, b, value);
        case StepKind::Subtract:
            return operate<StepKind::Subtract>(op.type, a, b, value);
        case StepKind::Multiply:
            return operate<StepKind::Multiply>(op.type, a, b, value);
        case StepKind::Divide:
            return operate<StepKind::Divide>(op.type, a, b, value);
        case StepKind::Less:
            return operate<StepKind::Less>(op.type, a, b, value);
        case StepKind::Greater:
            return operate<StepKind::Greater>(op.type, a, b, value);
        case StepKind::Equal:
            return operate<StepKind::Equal>(op.type, a, b, value);
        case StepKind::NotEqual:
            return operate<StepKind::NotEqual>(op.type, a, b, value);
        case StepKind::LessEqual:
            return operate<StepKind::LessEqual>(op.type, a, b, value);
        case StepKind::Remainder:
            return operate<StepKind::Remainder>(op.type, a, b, value);
        default:
            return operate<StepKind::GreaterEqual>(op.type, a, b, value);
    }
}

// The value of the short expression of shape `Form` whose Start step is at `first`,
// worked out without the ValueStack; returns its End step, or -1 where it meets a quotient
// by 0, a fault or an element outside the VariableBlock.
template <Shape Form>
[[gnu::always_inline]] inline std::int64_t short_value(const ExpressionRuntime& rt,
                                                       std::uint32_t first, double& value) {
    const DecodedExpressions& decoded = rt.evaluator.Decoded;
    const std::uint8_t* variables = rt.program.VariableBlock.data();
    const Step* steps = &decoded.step(first + 1);
    if constexpr (Form == Shape::Chain) {
        const std::size_t size = rt.program.VariableBlock.size();
        double held = operand(decoded, variables, steps[0]);
        for (std::uint32_t i = 1;; ++i) {
            const Step& step = steps[i];
            if (step.kind == StepKind::End) {
                value = held;
                return first + 1 + i;
            }
            if (step.kind == StepKind::ArrayElement) {
                if (!load_element(step, variables, size, held)) return -1;
                continue;
            }
            const double b = operand(decoded, variables, step);
            if (!combine(steps[++i], held, b, held)) return -1;
        }
    } else {
        const double a = operand(decoded, variables, steps[0]);
        const double b = operand(decoded, variables, steps[1]);
        if constexpr (Form == Shape::Binary) {
            if (!combine(steps[2], a, b, value)) return -1;
            return first + 4;
        } else {
            double inner;
            if (!combine(steps[3], b, operand(decoded, variables, steps[2]), inner) ||
                !combine(steps[4], a, inner, value)) {
                return -1;
            }
            return first + 6;
        }
    }
}

// Inside a user function's body: the value of a short expression whose Start step is at
// `first` left as the walk leaves it, above the values saved for the call, the slots it
// reached above it empty; false where the walk would overflow the ValueStack instead.
bool hold_in_call(ExpressionRuntime& rt, std::uint32_t first, double value);

// The same, leaving the stacks as the walk leaves them: outside a user function, on stacks
// not yet started, every ValueStack slot 0.0 but the one value on top, since the pops of
// its operands empty the slots above it; inside one, see `hold_in_call`. Returns the
// terminator's offset, or -1 where the walk would fault, raise or overflow.
template <Shape Form>
[[gnu::always_inline]] inline std::int64_t evaluate_short(ExpressionRuntime& rt,
                                                          std::uint32_t first) {
    double value;
    const std::int64_t end = short_value<Form>(rt, first, value);
    if (end < 0) return -1;
    EvaluatorState& ev = rt.evaluator;
    if (ev.NestedRunDepth == 0) {
        ev.StringStack.set_top_index(0);
        ev.ValueStack.hold(value);
    } else if (!hold_in_call(rt, first, value)) {
        return -1;
    }
    ev.ContextFlag = 1;
    if (ev.ValueStack.overflowed() || ev.StringStack.overflowed()) report_overflow(rt);
    return ev.Decoded.step(static_cast<std::uint32_t>(end)).wide;
}

}  // namespace kova
