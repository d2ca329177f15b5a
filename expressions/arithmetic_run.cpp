#include "expressions/arithmetic_run.h"

#include "expressions/expression_runtime.h"
#include "expressions/operator_list.h"
#include "expressions/operators.h"

namespace kova {
namespace {

// Applies the operator to the values below `top`; false where the walk would raise.
bool apply(std::uint8_t symbol, double*& top) {
    switch (symbol) {
        case '+':
        case '-':
        case '*':
        case '/': {
            const double b = *top;
            const double a = *(top - 1);
            if (symbol == '/' && b == 0.0) return false;
            const double result = symbol == '+'   ? a + b
                                  : symbol == '-' ? a - b
                                  : symbol == '*' ? a * b
                                                  : a / b;
            if (arithmetic_fault(symbol, a, b, result)) return false;
            *top = 0.0;  // as the pop of the second operand leaves it
            *--top = result;
            return true;
        }
        default: {
            const OperatorInfo& info = *find_operator(symbol);
            if (info.kind == OperatorKind::Unary) {
                *top = info.numeric(*top, 0.0);
            } else {
                const double b = *top;
                *top = 0.0;
                --top;
                *top = info.numeric(*top, b);
            }
            return true;
        }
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
            case StepKind::Operator:
                if (!apply(step.type, top)) return -1;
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
