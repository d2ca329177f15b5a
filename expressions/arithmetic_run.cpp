#include "expressions/arithmetic_run.h"

#include "core/type_codes.h"
#include "expressions/conversions.h"
#include "expressions/element_index.h"
#include "expressions/expression_runtime.h"
#include "expressions/operator_list.h"
#include "expressions/operators.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

// Leaves the result of a binary operator in place of its operands.
void replace_operands(double*& top, double result) {
    *top = 0.0;  // as the pop of the second operand leaves it
    *--top = result;
}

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

// The same on the two values below `top`, which the result replaces.
template <StepKind Kind>
[[gnu::always_inline]] inline bool operate_on(std::uint8_t symbol, double*& top) {
    double result;
    if (!operate<Kind>(symbol, *(top - 1), *top, result)) return false;
    replace_operands(top, result);
    return true;
}

// An operator the decoding did not tell apart, looked up by its byte.
void apply(std::uint8_t symbol, double*& top) {
    const OperatorInfo& info = *find_operator(symbol);
    if (info.kind == OperatorKind::Unary) {
        *top = info.numeric(*top, 0.0);
    } else {
        replace_operands(top, info.numeric(*(top - 1), *top));
    }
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

// The element of a numeric array of one dimension whose subscript is `value`, in its place;
// false when it lies outside the VariableBlock, which the walk raises.
bool load_element(const Step& step, const std::uint8_t* variables, std::size_t size,
                  double& value) {
    const ArrayReference array{step.type, step.offset, 1, 0};
    const std::uint16_t offset =
        element_offset(array, static_cast<std::uint16_t>(to_integer(value)));
    if (offset + element_size(step.type) > size) return false;
    switch (step.type) {
        case TYPE_INTEGER:
            value = stored<std::int16_t>(variables, offset);
            break;
        case TYPE_LONG:
            value = stored<std::int32_t>(variables, offset);
            break;
        case TYPE_SINGLE:
            value = stored<float>(variables, offset);
            break;
        default:
            value = stored<double>(variables, offset);
            break;
    }
    return true;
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

}  // namespace

std::int64_t run_arithmetic(ExpressionRuntime& rt, std::uint32_t first, Arithmetic sum) {
    EvaluatorState& ev = rt.evaluator;
    if (ev.ValueStack.top_index() + sum.reached >= ValueStack::kSlots) return -1;
    const DecodedExpressions& decoded = ev.Decoded;
    const std::uint8_t* variables = rt.program.VariableBlock.data();
    const std::size_t size = rt.program.VariableBlock.size();
    double* top = ev.ValueStack.run_base();  // the last value pushed
    for (std::uint32_t i = first + 1;; ++i) {
        const Step& step = decoded.step(i);
        switch (step.kind) {
            case StepKind::LoadInteger:
                *++top = load<StepKind::LoadInteger>(decoded, variables, step);
                break;
            case StepKind::LoadLong:
                *++top = load<StepKind::LoadLong>(decoded, variables, step);
                break;
            case StepKind::LoadSingle:
                *++top = load<StepKind::LoadSingle>(decoded, variables, step);
                break;
            case StepKind::LoadDouble:
                *++top = load<StepKind::LoadDouble>(decoded, variables, step);
                break;
            case StepKind::Number:
                *++top = load<StepKind::Number>(decoded, variables, step);
                break;
            case StepKind::Add:
                if (!operate_on<StepKind::Add>(step.type, top)) return -1;
                break;
            case StepKind::Subtract:
                if (!operate_on<StepKind::Subtract>(step.type, top)) return -1;
                break;
            case StepKind::Multiply:
                if (!operate_on<StepKind::Multiply>(step.type, top)) return -1;
                break;
            case StepKind::Divide:
                if (!operate_on<StepKind::Divide>(step.type, top)) return -1;
                break;
            case StepKind::Less:
                operate_on<StepKind::Less>(step.type, top);
                break;
            case StepKind::Greater:
                operate_on<StepKind::Greater>(step.type, top);
                break;
            case StepKind::Equal:
                operate_on<StepKind::Equal>(step.type, top);
                break;
            case StepKind::NotEqual:
                operate_on<StepKind::NotEqual>(step.type, top);
                break;
            case StepKind::LessEqual:
                operate_on<StepKind::LessEqual>(step.type, top);
                break;
            case StepKind::GreaterEqual:
                operate_on<StepKind::GreaterEqual>(step.type, top);
                break;
            case StepKind::Remainder:
                operate_on<StepKind::Remainder>(step.type, top);
                break;
            case StepKind::ArrayElement:
                if (!load_element(step, variables, size, *top)) return -1;
                break;
            case StepKind::Operator:
                apply(step.type, top);
                break;
            case StepKind::End:
                ev.ValueStack.end_run(sum.left);
                ev.ContextFlag = 1;
                return step.wide;
            default:  // Context: the flag is set at the end
                break;
        }
    }
}

template <Shape Form>
std::int64_t short_value(const ExpressionRuntime& rt, std::uint32_t first, double& value) {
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

template std::int64_t short_value<Shape::Binary>(const ExpressionRuntime&, std::uint32_t, double&);
template std::int64_t short_value<Shape::RightTernary>(const ExpressionRuntime&, std::uint32_t,
                                                       double&);
template std::int64_t short_value<Shape::Chain>(const ExpressionRuntime&, std::uint32_t, double&);

}  // namespace kova
