/*
 * Runs a pure arithmetic expression's decoded steps straight on the ValueStack's slots, through a
 * local pointer to the top value. run_arithmetic checks room once for the most values the
 * expression holds, then walks the steps up to End, calling load_element for array elements and
 * apply for operators not told apart. The stack's own top moves only at End through end_run, so an
 * early -1 leaves it where it was. hold_in_call does the same room check for a value kept while a
 * call runs.
 */
#include "expressions/arithmetic_run.h"

#include "core/type_codes.h"
#include "expressions/conversions.h"
#include "expressions/element_index.h"
#include "expressions/expression_runtime.h"
#include "expressions/operator_list.h"
#include "expressions/operators.h"
#include "expressions/short_arithmetic.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

// Leaves the result of a binary operator in place of its operands.
void replace_operands(double*& top, double result) {
    *top = 0.0;  // as the pop of the second operand leaves it
    *--top = result;
}

// The same on the two values below `top`, which the result replaces.
template <StepKind Kind>
[[gnu::always_inline]] inline bool operate_on(std::uint8_t symbol, double*& top) {
    double result;
    // When operate reports failure, `top` is not moved and the caller gives up the run.
    if (!operate<Kind>(symbol, *(top - 1), *top, result)) return false;
    replace_operands(top, result);
    return true;
}

// An operator the decoding did not tell apart, looked up by its byte.
void apply(std::uint8_t symbol, double*& top) {
    // The pointer is not checked: summarise leaves an expression with an unknown operator byte
    // impure, so no such byte reaches this walk.
    const OperatorInfo& info = *find_operator(symbol);
    // A unary operator rewrites the top slot, so the depth stays the same; a binary one takes two
    // slots and leaves one.
    if (info.kind == OperatorKind::Unary) {
        *top = info.numeric(*top, 0.0);
    } else {
        replace_operands(top, info.numeric(*(top - 1), *top));
    }
}

}  // namespace

bool load_element(const Step& step, const std::uint8_t* variables, std::size_t size,
                  double& value) {
    const ArrayReference array{step.type, step.offset, 1, 0};
    // The subscript truncates and keeps its low 16 bits, as a stored integer would: 3.7 gives 3,
    // 70000 gives 4464, and -1 gives 65535 once it is cast to std::uint16_t.
    const std::uint16_t offset =
        element_offset(array, static_cast<std::uint16_t>(to_integer(value)));
    // The sum is computed in int, so offset 65535 does not wrap. An element past the VariableBlock
    // returns false, and the step-by-step walk raises the error there.
    if (offset + element_size(step.type) > size) return false;
    // The element's value overwrites its subscript's slot, so the depth is unchanged.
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
        // A simple array's type is always Integer to Double, so only doubles reach this case.
        default:
            value = stored<double>(variables, offset);
            break;
    }
    return true;
}

bool hold_in_call(ExpressionRuntime& rt, std::uint32_t first, double value) {
    EvaluatorState& ev = rt.evaluator;
    // The room asked for is the most values the held expression pushes, counted from the saved
    // top.
    const std::uint16_t reached = DecodedExpressions::arithmetic(ev.Decoded.step(first)).reached;
    if (ev.SavedValueTop + reached >= ValueStack::kSlots) return false;
    // Any strings pushed since the saved state are dropped before the value is held.
    ev.StringStack.set_top_index(ev.SavedStringTop);
    ev.ValueStack.hold_above(ev.SavedValueTop, reached, value);
    return true;
}

std::int64_t run_arithmetic(ExpressionRuntime& rt, std::uint32_t first, Arithmetic sum) {
    EvaluatorState& ev = rt.evaluator;
    // At most `reached` values go above the current top, so this single check stands in for a
    // check at every push.
    if (ev.ValueStack.top_index() + sum.reached >= ValueStack::kSlots) return -1;
    const DecodedExpressions& decoded = ev.Decoded;
    const std::uint8_t* variables = rt.program.VariableBlock.data();
    const std::size_t size = rt.program.VariableBlock.size();
    // Each load pre-increments, so the first value lands one slot above the run base.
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
                // Only `sum.left` values stay; the others were taken by the operators.
                ev.ValueStack.end_run(sum.left);
                // A number was met last, and that leaves the context flag set.
                ev.ContextFlag = 1;
                // The terminator's CodeBlock offset, which decode stored in the End step.
                return step.wide;
            // summarise gives up on any other kind of step, so only Context steps reach this case.
            default:  // Context: the flag is set at the end
                break;
        }
    }
}

}  // namespace kova
