#include "interpreter/run_loop.h"

#include <array>
#include <cstdio>

#include "core/commands.h"
#include "interpreter/error_trapping.h"
#include "interpreter/interpreter_runtime.h"

namespace kova {
namespace {

void yield(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    // With nothing else to serve, the round trip through timer 1 would only come back here.
    if (rt.platform.user().nothing_to_serve()) {
        loop.SliceCount = 0;
        return;
    }
    loop.Running = false;
    loop.SliceCount = 0;
    loop.SliceTimerArmed = true;
    rt.platform.user().SetTimer(rt.host.MainWindow, TIMER_RESUME, 0);
}

void after_statement(InterpreterRuntime& rt) {
    check_floating_point(rt);
    if (rt.errors.ErrorCode != 0) check_error(rt);
    RunLoopState& loop = rt.loop;
    ++loop.SliceCount;
    if (loop.SliceCount <= loop.TimeSlice) return;
    if (rt.loop.InputPending || rt.events.SleepPending || loop.NeverYield) return;
    yield(rt);
}

}  // namespace

void run_loop(InterpreterRuntime& rt, platform::LPARAM start) {
    RunLoopState& loop = rt.loop;
    if (start != 0) loop.ProgramCounter = static_cast<std::uint16_t>(start);
    loop.Running = true;
    // Nothing is held in locals: a handler may run a nested loop on the same state.
    while (loop.Running) {
        const CodeBlock& code = rt.program.Code;
        const std::uint32_t pc = loop.ProgramCounter;
        // Running off the CodeBlock is an unknown instruction.
        rt.dispatch.opcodes[code.contains(pc) ? code.byte(pc) : 0](rt);
        after_statement(rt);
    }
}

bool on_resume_timer(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    if (!loop.SliceTimerArmed) return false;
    loop.SliceTimerArmed = false;
    rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_RESUME);
    post_continue(rt);
    return true;
}

void end_program(InterpreterRuntime& rt) {
    rt.host.Ended = true;
    rt.platform.user().PostMessage(rt.host.MainWindow, platform::WM_DESTROY, 0, 0);
    rt.loop.SliceCount = 0;
    rt.loop.Running = false;
}

void post_continue(InterpreterRuntime& rt, platform::LPARAM start) {
    rt.platform.user().PostMessage(rt.host.MainWindow, platform::WM_COMMAND, CMD_CONTINUE, start);
}

void op_statement(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    // Inside an error or close handler the headers keep describing the interrupted statement.
    if (!rt.errors.InErrorHandler) {
        loop.NextStatementOffset = rt.program.Code.word(loop.ProgramCounter + 1);
        loop.CurrentLine = rt.program.Code.word(loop.ProgramCounter + 3);
    }
    loop.ProgramCounter += 5;
}

void op_unknown(InterpreterRuntime& rt) {
    char message[160];
    std::snprintf(message, sizeof message,
                  "We have an unknown instruction please consult the developer, it could be the "
                  "end of the Application. Line %i",
                  static_cast<std::int16_t>(rt.loop.CurrentLine));
    rt.host.Exit = ExitStatus::RuntimeError;
    rt.platform.user().MessageBox(rt.host.MainWindow, message, RUNTIME_ERROR_CAPTION,
                                  platform::MB_OK);
    end_program(rt);
}

}  // namespace kova
