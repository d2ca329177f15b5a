// Assignments of computed values to variables and array elements, and the evaluation of
// an expression for what its functions do.
#include "core/neighbour_opcodes.h"
#include "expressions/evaluator.h"
#include "expressions/expression_runtime.h"
#include "expressions/handlers.h"
#include "expressions/variable_reference.h"

namespace kova {

void op_let(ExpressionRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    // The opcode also leads every further group.
    while (code.byte(loop.ProgramCounter) == neighbour::OP_LET) {
        const VariableTarget target{code.byte(loop.ProgramCounter + 1),
                                    code.word(loop.ProgramCounter + 2)};
        loop.ProgramCounter += 4;
        evaluate_operand(rt);
        store_result(rt, target);
    }
}

void op_let_element(ExpressionRuntime& rt) {
    ++rt.loop.ProgramCounter;
    // Held across the value's evaluation: a function called there may assign elements too.
    const VariableTarget target = read_element_reference(rt);
    evaluate_operand(rt);
    store_result(rt, target);
}

void op_eval(ExpressionRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    if (rt.evaluator.ContextFlag == 0) take_string_result(rt);
}

}  // namespace kova
