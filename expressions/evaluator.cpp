#include "expressions/evaluator.h"

#include <cstring>

#include "core/errors.h"
#include "expressions/arithmetic_run.h"
#include "expressions/decoded_expressions.h"
#include "expressions/element_index.h"
#include "expressions/expression_code.h"
#include "expressions/expression_runtime.h"
#include "expressions/function_arguments.h"
#include "expressions/operators.h"
#include "expressions/short_arithmetic.h"
#include "expressions/string_storage.h"
#include "expressions/user_function_call.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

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
    if (rt.string_bindings.read) {
        if (StringTemporary bound; rt.string_bindings.read(rt, offset, bound)) {
            rt.evaluator.StringStack.push(std::move(bound));
            return;
        }
    }
    const StringDescriptor descriptor = load_descriptor(rt, offset);
    // Fetched straight into its slot.
    if (StringTemporary* slot = rt.evaluator.StringStack.push_slot()) {
        FetchStringInto(rt, descriptor.id, descriptor.length, *slot);
    }
}

// Returns the offset of the next element.
std::uint32_t push_array_element(ExpressionRuntime& rt, std::uint32_t at) {
    EvaluatorState& ev = rt.evaluator;
    const CodeBlock& code = rt.program.Code;
    const ArrayReference array = read_array_reference(code, at + 2);
    const std::uint16_t index = element_index(ev.ValueStack, code, array, SubscriptForm::Evaluator);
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
        case SUBTYPE_ARRAY_ELEMENT:
            return push_array_element(rt, at);
        case SUBTYPE_USER_FUNCTION:
            call_user_function(rt, at);
            return at + 6;
        default:
            // No such variable: the subtype byte is read as the next class byte.
            return at + 1;
    }
}

std::uint32_t push_literal(ExpressionRuntime& rt, std::uint32_t at) {
    EvaluatorState& ev = rt.evaluator;
    const CodeBlock& code = rt.program.Code;
    const std::uint8_t subtype = code.byte(at + 1);
    if (subtype < TYPE_STRING) ev.ContextFlag = 1;
    if (const std::uint32_t size = numeric_literal_size(subtype)) {
        ev.ValueStack.push(numeric_literal(code, at + 2, subtype));
        return at + size;
    }
    if (subtype != TYPE_STRING) return at + 1;
    ev.ContextFlag = 0;
    const LiteralText text = string_literal(code, at + 2);
    give_bytes(rt, code.bytes(text.start, text.length));
    return text.next;
}

void apply_function(ExpressionRuntime& rt, std::uint8_t code) {
    rt.evaluator.ContextFlag = 0;
    if (const FunctionHandler handler = rt.dispatch.functions[code]) handler(rt);
}

// Walks the elements in place from `at` to the terminator and returns its offset.
std::uint32_t run_elements(ExpressionRuntime& rt, std::uint32_t at) {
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

// A told-apart operator on the two numbers on top, as the walk applies it; false where the
// walk would raise an error or finds fewer than two, which it then does itself.
bool operate_on_numbers(ValueStack& stack, const Step& op) {
    const std::uint16_t top = stack.top_index();
    if (top < 2) return false;
    double result;
    if (!combine(op, stack.at(static_cast<std::uint16_t>(top - 1)), stack.top(), result)) {
        return false;
    }
    stack.pop();
    stack.top() = result;
    return true;
}

std::uint32_t variable_size(const ExpressionRuntime& rt) {
    return static_cast<std::uint32_t>(rt.program.VariableBlock.size());
}

// Runs decoded steps from `first` to the End step and returns the terminator's offset.
// A user function, a function that waits or a storage message box runs other statements
// meanwhile; when they have changed the CodeBlock or the VariableBlock, the rest of the
// expression is walked in place, as it would have been all along.
std::uint32_t run_steps(ExpressionRuntime& rt, std::uint32_t first) {
    EvaluatorState& ev = rt.evaluator;
    const std::uint64_t generation = rt.program.Code.generation();
    const std::uint32_t variables = variable_size(rt);
    const auto unchanged = [&] {
        return rt.program.Code.generation() == generation && variable_size(rt) == variables;
    };
    for (std::uint32_t i = first;; ++i) {
        // A copy: a nested evaluation may decode more and move the steps.
        const Step step = ev.Decoded.step(i);
        switch (step.kind) {
            case StepKind::Start:   // it leads the steps and is never run
            case StepKind::Header:  // runs of statements: never among an expression's steps
            case StepKind::Goto:
            case StepKind::Gosub:
            case StepKind::Return:
            case StepKind::FunctionBody:
            case StepKind::BindParameter:
            case StepKind::FunctionResult:
            case StepKind::Increment:
            case StepKind::Let:
            case StepKind::JumpIfFalse:
            case StepKind::AppendString:
            case StepKind::RunEnd:
                break;
            case StepKind::End:
                report_overflow(rt);
                return step.wide;
            case StepKind::Context:
                ev.ContextFlag = 1;
                break;
            case StepKind::LoadInteger:
                ev.ContextFlag = 1;
                ev.ValueStack.push(
                    stored<std::int16_t>(rt.program.VariableBlock.data(), step.offset));
                break;
            case StepKind::LoadLong:
                ev.ContextFlag = 1;
                ev.ValueStack.push(
                    stored<std::int32_t>(rt.program.VariableBlock.data(), step.offset));
                break;
            case StepKind::LoadSingle:
                ev.ContextFlag = 1;
                ev.ValueStack.push(stored<float>(rt.program.VariableBlock.data(), step.offset));
                break;
            case StepKind::LoadDouble:
                ev.ContextFlag = 1;
                ev.ValueStack.push(stored<double>(rt.program.VariableBlock.data(), step.offset));
                break;
            case StepKind::LoadChecked:
                ev.ContextFlag = 1;
                ev.ValueStack.push(load_number(rt, step.type, step.offset));
                break;
            case StepKind::LoadString:
                // Its storage message box lets messages through.
                ev.ContextFlag = 0;
                push_string_variable(rt, step.offset);
                if (!unchanged()) return run_elements(rt, step.wide);
                break;
            case StepKind::ArrayElement: {
                const std::uint32_t next = push_array_element(rt, step.wide);
                if (!unchanged()) return run_elements(rt, next);
                break;
            }
            case StepKind::UserFunction:
                call_user_function(rt, step.wide);
                if (!unchanged()) return run_elements(rt, step.wide + 6);
                break;
            case StepKind::Number:
                ev.ContextFlag = 1;
                ev.ValueStack.push(ev.Decoded.constant(step.wide));
                break;
            case StepKind::StringLiteral:
                ev.ContextFlag = 0;
                give_bytes(rt, rt.program.Code.bytes(step.wide, step.offset));
                break;
            case StepKind::Arithmetic: {
                // A chain holds two values at most; where the stack has no room for them,
                // or the chain faults, its steps run one by one.
                double value;
                if (ev.ValueStack.top_index() + 2 < ValueStack::kSlots &&
                    short_value<Shape::Chain>(rt, step.wide, value) >= 0) {
                    ev.ContextFlag = 1;
                    ev.ValueStack.push(value);
                    i += step.offset;
                }
                break;
            }
            case StepKind::Function:
                apply_function(rt, step.type);
                if (!unchanged()) return run_elements(rt, step.wide);
                break;
            default:  // an operator (see `is_operator`), told apart or not
                if (!is_told_apart(step.kind) || ev.ContextFlag == 0 ||
                    !operate_on_numbers(ev.ValueStack, step)) {
                    apply_operator(rt, step.type);
                }
                break;
        }
    }
}

// A short expression (see `Arithmetic`).
template <Shape Form>
[[gnu::flatten]] std::int64_t run_shaped(ExpressionRuntime& rt, std::uint32_t first) {
    return evaluate_short<Form>(rt, first);
}

// Each shape has its own function, so that a binary expression does not pay for the
// registers of three operands.
[[gnu::always_inline]] inline std::int64_t run_short(ExpressionRuntime& rt, std::uint32_t first,
                                                     Shape shape) {
    switch (shape) {
        case Shape::Binary:
            return run_shaped<Shape::Binary>(rt, first);
        case Shape::RightTernary:
            return run_shaped<Shape::RightTernary>(rt, first);
        default:
            return run_shaped<Shape::Chain>(rt, first);
    }
}

// Pure arithmetic on stacks started afresh.
std::int64_t run_pure(ExpressionRuntime& rt, std::uint32_t first, Arithmetic sum) {
    const std::int64_t terminator = run_arithmetic(rt, first, sum);
    if (terminator >= 0) report_overflow(rt);
    return terminator;
}

// Runs the decoded expression whose Start step is at `first`.
std::uint32_t run_decoded(ExpressionRuntime& rt, std::uint32_t first) {
    const Arithmetic sum = DecodedExpressions::arithmetic(rt.evaluator.Decoded.step(first));
    if (sum.pure) {
        const std::int64_t terminator =
            sum.is_short() ? run_short(rt, first, sum.shape) : run_pure(rt, first, sum);
        if (terminator >= 0) {
            return static_cast<std::uint32_t>(terminator);
        }
    }
    return run_steps(rt, first + 1);
}

// Any other pure arithmetic: kept apart, so that short expressions do not pay for its
// registers.
[[gnu::flatten, gnu::noinline]] std::int64_t evaluate_longer(ExpressionRuntime& rt,
                                                             std::uint32_t first, Arithmetic sum) {
    start_evaluation(rt.evaluator);
    return run_pure(rt, first, sum);
}

}  // namespace

void report_overflow(ExpressionRuntime& rt) {
    EvaluatorState& ev = rt.evaluator;
    if (!ev.ValueStack.overflowed() && !ev.StringStack.overflowed()) return;
    ev.ValueStack.clear_overflow();
    ev.StringStack.clear_overflow();
    raise_error(rt, errors::ExpressionTooComplex);
}

std::uint32_t Evaluate(ExpressionRuntime& rt, std::uint32_t start) {
    start_evaluation(rt.evaluator);
    // The position belongs to this activation: a user-function call inside evaluates
    // other expressions before this one continues.
    if (rt.evaluator.DecodeExpressions) {
        const std::int64_t first =
            rt.evaluator.Decoded.find(rt.program.Code, variable_size(rt), start);
        if (first >= 0) return run_decoded(rt, static_cast<std::uint32_t>(first));
    }
    return run_elements(rt, start);
}

std::int64_t evaluate_appended_part(ExpressionRuntime& rt, std::uint16_t variable,
                                    std::uint32_t part) {
    EvaluatorState& ev = rt.evaluator;
    // A bound variable reads as its edit's text.
    if (rt.string_bindings.read) return -1;
    start_evaluation(ev);
    // Stacks near their end overflow where the whole expression would.
    if (ev.StringStack.top_index() + 2 >= StringStack::kSlots ||
        ev.ValueStack.top_index() + kAppendedDepth >= ValueStack::kSlots) {
        return -1;
    }
    // The number a function makes its string of touches no string: it is worked out first,
    // in registers where it can be.
    if (ev.Decoded.step(part).kind == StepKind::Function && evaluate_arithmetic(rt, part + 2) < 0) {
        start_evaluation(ev);
        run_steps(rt, part + 3);
    }
    ev.LastStringVariable = variable;
    // The variable's place on the stack, left empty: the part's string lands where it would.
    ev.StringStack.push_slot();
    return run_steps(rt, part);
}

std::int64_t evaluate_arithmetic(ExpressionRuntime& rt, std::uint32_t first) {
    const Arithmetic sum = DecodedExpressions::arithmetic(rt.evaluator.Decoded.step(first));
    if (sum.is_short()) return run_short(rt, first, sum.shape);
    return evaluate_longer(rt, first, sum);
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
