/*
 * Acts on runtime errors and floating-point faults, and runs the ERROR, ON ERROR and RESUME
 * statements. After a statement that left an ErrorCode, check_error either jumps to the ON ERROR
 * handler and sets InErrorHandler, or shows the line and code in a message box and ends the
 * program. While InErrorHandler is set, further errors are not trapped. RESUME leaves the handler
 * and clears the code, so the next error traps again.
 */
#include "interpreter/error_trapping.h"

#include <cfenv>
#include <cstdio>
#include <string>

#include "core/commands.h"
#include "core/neighbour_opcodes.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "interpreter/interpreter_runtime.h"
#include "interpreter/run_loop.h"

namespace kova {

void check_error(InterpreterRuntime& rt) {
    ErrorState& errors = rt.errors;
    // No action while a handler runs, when no error is pending, or once the program has ended; in
    // the handler the ErrorCode stays set until RESUME clears it.
    if (errors.InErrorHandler || errors.ErrorCode == 0 || rt.host.Ended) return;
    if (errors.ErrorHandlerAddress != 0) {
        // The handler runs from its offset as the loop's next statement; InErrorHandler also keeps
        // enter_statement from updating the line and next-statement offset that RESUME uses.
        rt.loop.ProgramCounter = errors.ErrorHandlerAddress;
        errors.InErrorHandler = true;
        return;
    }
    char message[64];
    // The line is printed as a signed 16-bit value, so 65535 shows as -1.
    std::snprintf(message, sizeof message,
                  "Error Line/Code %i/%i : ", static_cast<std::int16_t>(rt.loop.CurrentLine),
                  errors.ErrorCode);
    rt.host.Exit = ExitStatus::RuntimeError;
    rt.platform.user().MessageBox(rt.host.MainWindow, std::string(message) + errors.ErrorText,
                                  RUNTIME_ERROR_CAPTION, platform::MB_OK);
    end_program(rt);
}

void raise_floating_point_fault(InterpreterRuntime& rt) {
    clear_floating_point_faults();
    // A pending error keeps its own code; the flags are cleared either way, so the same fault is
    // not raised again at the next check.
    if (rt.errors.ErrorCode == 0) raise_error(rt, errors::FloatingPoint);
}

void clear_floating_point_faults() {
    std::feclearexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
}

void op_error(InterpreterRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const std::int16_t code = to_integer(number_result(rt));
    char text[48];
    // The SimulatedError text is the format, and the code is filled into it.
    std::snprintf(text, sizeof text, errors::SimulatedError.text.data(), code);
    // ERROR 0 raises nothing, but the text is written all the same.
    rt.errors.ErrorCode = code;
    rt.errors.ErrorText = text;
}

void op_on_error(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    rt.errors.ErrorHandlerAddress = rt.program.Code.word(loop.ProgramCounter + 1);
    loop.ProgramCounter += 3;
}

void op_resume(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    ErrorState& errors = rt.errors;
    ++loop.ProgramCounter;
    if (!errors.InErrorHandler) {
        raise_error(rt, errors::ResumeWithoutError);
        // A loop resumed here later ends the program.
        rt.program.Code.set_byte(loop.ProgramCounter, neighbour::OP_END);
        return;
    }
    // The word after the opcode picks the target: 0xFFFF the statement after the failed one, 0 the
    // RetryPoint, any other value that offset.
    const std::uint16_t target = rt.program.Code.word(loop.ProgramCounter);
    loop.ProgramCounter += 2;
    if (target == 0xFFFF) {
        loop.ProgramCounter = loop.NextStatementOffset;
    } else if (target == 0) {
        loop.ProgramCounter = errors.RetryPoint;
    } else {
        loop.ProgramCounter = target;
    }
    errors.InErrorHandler = false;
    errors.ErrorCode = 0;
}

}  // namespace kova
