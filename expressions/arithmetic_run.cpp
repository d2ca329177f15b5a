#include "expressions/arithmetic_run.h"

#include "expressions/expression_runtime.h"
#include "expressions/operator_list.h"
#include "expressions/operators.h"

namespace kova {
namespace {

// Leaves the result of a binary operator in place of its operands.
void replace_operands(double*& top, double result) {
    *top = 0.0;  // as the pop of the second operand leaves it
    *--top = result;
}

// + - * / on the two values below `top`; false where the walk would raise.
bool calculate(std::uint8_t symbol, double*& top, double result) {
    if (arithmetic_fault(symbol, *(top - 1), *top, result)) return false;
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

}  // namespace

std::int64_t run_arithmetic(ExpressionRuntime& rt, std::uint32_t first, Arithmetic sum) {
    EvaluatorState& ev = rt.evaluator;
    if (ev.ValueStack.top_index() + sum.reached >= ValueStack::kSlots) return -1;
    const DecodedExpressions& decoded = ev.Decoded;
    const std::uint8_t* variables = rt.program.VariableBlock.data();
    double* top = ev.ValueStack.run_base();  // the last value pushed
    for (std::uint32_t i = first + 1;; ++i) {
        const Step& step = decoded.step(i);
        switch (step.kind) {
            case StepKind::LoadInteger:
                *++top = stored<std::int16_t>(variables, step.offset);
                break;
            case StepKind::LoadLong:
                *++top = stored<std::int32_t>(variables, step.offset);
                break;
            case StepKind::LoadSingle:
                *++top = stored<float>(variables, step.offset);
                break;
            case StepKind::LoadDouble:
                *++top = stored<double>(variables, step.offset);
                break;
            case StepKind::Number:
                *++top = decoded.constant(step.wide);
                break;
            case StepKind::Add:
                if (!calculate('+', top, *(top - 1) + *top)) return -1;
                break;
            case StepKind::Subtract:
                if (!calculate('-', top, *(top - 1) - *top)) return -1;
                break;
            case StepKind::Multiply:
                if (!calculate('*', top, *(top - 1) * *top)) return -1;
                break;
            case StepKind::Divide:
                if (*top == 0.0 || !calculate('/', top, *(top - 1) / *top)) return -1;
                break;
            case StepKind::Less:
                replace_operands(top, operators::truth(*(top - 1) < *top));
                break;
            case StepKind::Greater:
                replace_operands(top, operators::truth(*(top - 1) > *top));
                break;
            case StepKind::Equal:
                replace_operands(top, operators::truth(*(top - 1) == *top));
                break;
            case StepKind::NotEqual:
                replace_operands(top, operators::truth(*(top - 1) != *top));
                break;
            case StepKind::LessEqual:
                replace_operands(top, operators::truth(*(top - 1) <= *top));
                break;
            case StepKind::GreaterEqual:
                replace_operands(top, operators::truth(*(top - 1) >= *top));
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

}  // namespace kova
