/*
 * Executes the control-flow opcodes: jumps, conditional and computed jumps, GOSUB and RETURN, the
 * FOR direction patch, the increment and END. Each one reads its operands from the CodeBlock at
 * ProgramCounter. It then leaves ProgramCounter at either the next statement or a two-byte jump
 * target. GOSUB and RETURN share the gosub stack. RETURN also ends an event handler and re-arms
 * the ON TIMER and port-poll timers.
 */
#include "core/commands.h"
#include "expressions/evaluator.h"
#include "expressions/variable_block.h"
#include "interpreter/error_trapping.h"
#include "interpreter/event_delivery.h"
#include "interpreter/interpreter_runtime.h"
#include "interpreter/run_loop.h"

namespace kova {
namespace {

std::uint16_t code_word(const InterpreterRuntime& rt, std::uint32_t offset) {
    return rt.program.Code.word(offset);
}

// A condition is false when its value equals 0.
bool evaluate_condition(InterpreterRuntime& rt) {
    evaluate_operand(rt);
    return number_result(rt) != 0.0;
}

void jump_if(InterpreterRuntime& rt, bool jump_when) {
    RunLoopState& loop = rt.loop;
    // The layout is the opcode, the condition operand, then a two-byte target; falling through
    // skips that target word.
    ++loop.ProgramCounter;
    const bool value = evaluate_condition(rt);
    loop.ProgramCounter =
        value == jump_when ? code_word(rt, loop.ProgramCounter) : loop.ProgramCounter + 2;
}

// A statement that waits for the user or a dialog must not run on after a RETURN.
bool program_waits(const InterpreterRuntime& rt) {
    return rt.loop.InputPending || rt.loop.DialogWaitState == 1 || rt.events.EventInProgress != 0;
}

// ON GOTO and ON GOSUB: the selected target, or nothing for a value outside 1 to n.
void computed_jump(InterpreterRuntime& rt, bool gosub) {
    RunLoopState& loop = rt.loop;
    ++loop.ProgramCounter;
    evaluate_operand(rt);
    const double value = number_result(rt);
    const auto count = static_cast<std::int8_t>(rt.program.Code.byte(loop.ProgramCounter));
    const std::uint32_t table = loop.ProgramCounter + 1;
    const std::uint32_t behind = table + 2u * static_cast<std::uint8_t>(count);
    // With count 3, the value 2.7 truncates to index 1, the table's second word; 0.5 or 3.2
    // continues behind the table.
    if (value < 1.0 || value > count) {
        loop.ProgramCounter = behind;
        return;
    }
    // If the return address cannot be pushed, execution continues behind the table instead of
    // jumping.
    if (gosub && !push_return(rt, behind)) {
        loop.ProgramCounter = behind;
        return;
    }
    const auto index = static_cast<std::uint32_t>(value - 1.0);
    loop.ProgramCounter = code_word(rt, table + 2 * index);
}

}  // namespace

void op_goto(InterpreterRuntime& rt) {
    rt.loop.ProgramCounter = code_word(rt, rt.loop.ProgramCounter + 1);
}

void op_jump_if_false(InterpreterRuntime& rt) {
    jump_if(rt, false);
}
void op_jump_if_true(InterpreterRuntime& rt) {
    jump_if(rt, true);
}

void op_gosub(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    // The return address skips the opcode and its two-byte target; if it cannot be pushed, the
    // GOSUB is passed over.
    if (!push_return(rt, loop.ProgramCounter + 3)) {
        loop.ProgramCounter += 3;
        return;
    }
    loop.ProgramCounter = code_word(rt, loop.ProgramCounter + 1);
}

void op_return(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    EventState& events = rt.events;
    platform::WindowManager& user = rt.platform.user();
    // RetryPoint is set to this RETURN before popping, so a raised error resumes here.
    rt.errors.RetryPoint = static_cast<std::uint16_t>(loop.ProgramCounter);
    const std::optional<std::uint16_t> popped = rt.gosub.pop();
    const std::uint16_t target = code_word(rt, loop.ProgramCounter + 1);
    loop.ProgramCounter += 3;
    if (!popped) {
        raise_error(rt, errors::ReturnWithoutGosub);
        return;
    }
    // Returning to the point an event handler was entered from ends that event, unless an event
    // wait is still on.
    if (*popped == events.EventReturnPoint && !events.WaitingForEvent) {
        events.EventReturnPoint = 0;
        events.EventInProgress = 0;
    }
    // A nonzero target word sends RETURN to its own line; 0 returns behind the GOSUB.
    loop.ProgramCounter = target != 0 ? target : *popped;

    // Every RETURN restarts the ON TIMER interval and re-arms a finished port poll.
    if (events.TimerEnabled) {
        user.SetTimer(rt.host.MainWindow, TIMER_EVENT, timer_milliseconds(events.TimerInterval));
        if (program_waits(rt)) loop.Running = false;
    }
    if (events.ComEventPort != 0) {
        user.SetTimer(rt.host.MainWindow,
                      static_cast<platform::UINT>(TIMER_COM_BASE + events.ComEventPort), 1000);
        // The port's poll timer fires once a second, and clearing ComEventPort means a later
        // RETURN re-arms it only after another poll finishes.
        events.ComEventPort = 0;
        if (program_waits(rt)) loop.Running = false;
    }
}

void op_on_goto(InterpreterRuntime& rt) {
    computed_jump(rt, false);
}
void op_on_gosub(InterpreterRuntime& rt) {
    computed_jump(rt, true);
}

void op_for_direction(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    ++loop.ProgramCounter;
    // A true condition means a negative step, so the byte at the patched address becomes 'G'
    // instead of 'L'.
    const bool step_negative = evaluate_condition(rt);
    rt.program.Code.set_byte(code_word(rt, loop.ProgramCounter), step_negative ? 'G' : 'L');
    loop.ProgramCounter += 2;
}

void op_increment(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const std::uint8_t type = rt.program.Code.byte(loop.ProgramCounter + 1);
    const std::uint16_t offset = code_word(rt, loop.ProgramCounter + 2);
    // The layout is the opcode, a type byte and a two-byte variable offset; a type outside
    // TYPE_INTEGER to TYPE_DOUBLE leaves the variable unchanged.
    loop.ProgramCounter += 4;
    if (type < TYPE_INTEGER || type > TYPE_DOUBLE) return;
    // Integers wrap through the conversion of the store.
    add_to_number(rt, type, offset, 1.0);
}

void op_end(InterpreterRuntime& rt) {
    rt.loop.ProgramCounter = 0;
    rt.loop.Running = false;
    if (rt.errors.InErrorHandler) {
        // An error or close handler ended without RESUME.
        rt.platform.user().MessageBox(rt.host.MainWindow, "No RESUME", RUNTIME_ERROR_CAPTION,
                                      platform::MB_OK);
    }
    // Dropping the close handler means a later WM_CLOSE asks about open files instead of running
    // the program.
    rt.events.CloseHandlerAddress = 0;
    end_program(rt);
}

}  // namespace kova
