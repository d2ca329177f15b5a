/*
 * Delivers menu, ON TIMER and SLEEP timer events, and runs the timer, SLEEP, WAIT EVENT and ON
 * CLOSE statements. An event enters its handler as a GOSUB would: the ProgramCounter is pushed on
 * the GosubStack and replaced by the handler's offset. Timers belong to the main window. Each
 * timer callback posts CMD_CONTINUE, so the stopped loop starts again. WAIT EVENT stops the loop
 * on its first pass, and a menu command ends the wait by posting a continue.
 */
#include "core/commands.h"
#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "interpreter/error_trapping.h"
#include "interpreter/event_delivery.h"
#include "interpreter/interpreter_runtime.h"
#include "interpreter/run_loop.h"

namespace kova {

bool push_return(InterpreterRuntime& rt, std::uint32_t offset) {
    // The offset is cut to 16 bits, the width of a stack entry.
    if (rt.gosub.push(static_cast<std::uint16_t>(offset))) return true;
    raise_error(rt, errors::OutOfMemory);
    return false;
}

bool deliver_event(InterpreterRuntime& rt, std::uint16_t handler) {
    if (!push_return(rt, rt.loop.ProgramCounter)) return false;
    rt.loop.ProgramCounter = handler;
    return true;
}

platform::UINT timer_milliseconds(double seconds) {
    // For example, 70 seconds is 70000 ms, and its low 16 bits give 4464.
    return static_cast<platform::UINT>(low_bits_of_truncated(seconds * 1000.0));
}

void on_menu_command(InterpreterRuntime& rt, platform::WPARAM id) {
    EventState& events = rt.events;
    // The id is m * 100 + e + 1, so id 305 gives menu 3, entry 4.
    const int menu = id / 100;
    const int entry = id - 100 * menu - 1;
    // An item without a subroutine leaves the next choice free.
    if (const std::uint16_t handler = rt.menus.handler(menu, entry)) {
        events.EventInProgress = 2;
        if (!events.WaitingForEvent) {
            // While waiting, the ProgramCounter still points at WAIT EVENT, so no return point is
            // saved.
            events.EventReturnPoint = static_cast<std::uint16_t>(rt.loop.ProgramCounter);
        }
        deliver_event(rt, handler);
    }
    // A waiting program resumes now; a running one meets the handler at its next slice.
    if (events.WaitingForEvent) {
        post_continue(rt);
        // The current slice ends here; the posted continue restarts the loop.
        rt.loop.Running = false;
    }
}

void on_event_timer(InterpreterRuntime& rt) {
    // With a full stack, no handler is entered, but the timer is still killed and a continue is
    // still posted.
    deliver_event(rt, rt.events.TimerHandler);
    rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_EVENT);
    post_continue(rt);
}

void on_sleep_timer(InterpreterRuntime& rt) {
    rt.events.SleepPending = false;
    rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_SLEEP);
    post_continue(rt);
}

void op_on_timer(InterpreterRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    // The interval is kept in whole seconds; the handler's offset is the word that follows the
    // expression.
    rt.events.TimerInterval = to_integer(number_result(rt));
    rt.events.TimerHandler = rt.program.Code.word(rt.loop.ProgramCounter);
    rt.loop.ProgramCounter += 2;
}

void op_timer_on(InterpreterRuntime& rt) {
    ++rt.loop.ProgramCounter;
    rt.events.TimerEnabled = true;
    // The timer is armed with the interval set by the last ON TIMER.
    rt.platform.user().SetTimer(rt.host.MainWindow, TIMER_EVENT,
                                timer_milliseconds(rt.events.TimerInterval));
}

void op_timer_off(InterpreterRuntime& rt) {
    ++rt.loop.ProgramCounter;
    rt.events.TimerEnabled = false;
    rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_EVENT);
}

void op_sleep(InterpreterRuntime& rt) {
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    const double seconds = number_result(rt);
    // The loop stops until on_sleep_timer posts a continue; while SleepPending is set, count_slice
    // does not yield.
    rt.loop.Running = false;
    rt.events.SleepPending = true;
    rt.platform.user().SetTimer(rt.host.MainWindow, TIMER_SLEEP, timer_milliseconds(seconds));
}

void op_wait_event(InterpreterRuntime& rt) {
    EventState& events = rt.events;
    if (!events.WaitingForEvent) {
        // First pass: stay on the opcode, so that an event's RETURN comes back here.
        events.WaitingForEvent = true;
        rt.loop.Running = false;
        return;
    }
    // The second pass comes after a handler's RETURN or a posted continue; it ends the wait and
    // moves past the opcode.
    events.WaitingForEvent = false;
    events.EventInProgress = 0;
    ++rt.loop.ProgramCounter;
}

void op_on_close(InterpreterRuntime& rt) {
    rt.events.CloseHandlerAddress = rt.program.Code.word(rt.loop.ProgramCounter + 1);
    rt.loop.ProgramCounter += 3;
}

}  // namespace kova
