// The statements of a user-defined function's body: parameter bindings, the result and
// the return that ends the FunctionDialog's nested run.
#include "interpreter/user_function_body.h"

#include "core/neighbour_opcodes.h"
#include "expressions/evaluator.h"
#include "expressions/variable_block.h"
#include "interpreter/error_trapping.h"
#include "interpreter/handlers.h"
#include "interpreter/interpreter_runtime.h"

namespace kova {

void bind_parameter(InterpreterRuntime& rt, std::uint8_t type, std::uint16_t offset) {
    EvaluatorState& ev = rt.evaluator;
    if (type == TYPE_STRING) {
        // The parameter's old string goes; the argument makes a new one.
        release_string_variable(rt, offset);
        const StringTemporary argument = ev.StringStack.pop();
        store_string(rt, offset, argument.bytes());
        if (ev.SavedStringTop > 0) --ev.SavedStringTop;
    } else if (element_size(type) != 0) {
        store_number(rt, type, offset, ev.ValueStack.pop());
        if (ev.SavedValueTop > 0) --ev.SavedValueTop;
    }
}

namespace {

void return_from_function(InterpreterRuntime& rt) {
    if (rt.evaluator.NestedRunDepth == 0) {
        // No call to return to.
        raise_error(rt, errors::IllegalFunctionCall);
        return;
    }
    rt.loop.Running = false;
    platform::WindowManager& user = rt.platform.user();
    if (!rt.evaluator.FunctionDialog) {
        // The call runs its body without the dialog and learns of the return here.
        rt.evaluator.DirectBody =
            user.nothing_posted() ? BodyEnd::Returned : BodyEnd::BehindMessages;
        return;
    }
    user.PostMessage(rt.evaluator.FunctionDialog, platform::WM_CLOSE, 0, 0);
}

}  // namespace

void op_function(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    switch (code.byte(loop.ProgramCounter + 1)) {
        case neighbour::FUNCTION_BIND_PARAMETER: {
            const std::uint8_t type = code.byte(loop.ProgramCounter + 2);
            const std::uint16_t offset = code.word(loop.ProgramCounter + 3);
            loop.ProgramCounter += 5;
            bind_parameter(rt, type, offset);
            break;
        }
        case neighbour::FUNCTION_RESULT:
        case neighbour::FUNCTION_RESULT_TOO:
            loop.ProgramCounter += 2;
            evaluate_operand(rt);
            break;
        case neighbour::FUNCTION_RETURN:
            loop.ProgramCounter += 2;
            return_from_function(rt);
            break;
        case neighbour::FUNCTION_NOTHING:
            loop.ProgramCounter += 2;
            break;
        default:
            // The ProgramCounter stays on the sub-code byte.
            ++loop.ProgramCounter;
            break;
    }
}

}  // namespace kova
