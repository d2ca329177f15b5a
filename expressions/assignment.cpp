// Assignments of computed values to variables and array elements, and the evaluation of
// an expression for what its functions do.
#include "expressions/evaluator.h"
#include "expressions/variable_reference.h"
#include "interpreter/handlers.h"
#include "interpreter/opcode_list.h"
#include "interpreter/runtime.h"

namespace kova {

void op_let(Runtime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    // The opcode also leads every further group.
    while (code.byte(loop.ProgramCounter) == opcode("OP_LET")) {
        const VariableTarget target{code.byte(loop.ProgramCounter + 1),
                                    code.word(loop.ProgramCounter + 2)};
        loop.ProgramCounter += 4;
        evaluate_operand(rt);
        store_result(rt, target);
    }
}

void op_let_element(Runtime& rt) {
    ++rt.loop.ProgramCounter;
    // Held across the value's evaluation: a function called there may assign elements too.
    const VariableTarget target = read_element_reference(rt);
    evaluate_operand(rt);
    store_result(rt, target);
}

void op_eval(Runtime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    if (rt.evaluator.ContextFlag == 0) take_string_result(rt);
}

}  // namespace kova
