#include "interpreter/run_loop.h"

#include <array>
#include <cstdio>

#include "interpreter/commands.h"
#include "interpreter/error_trapping.h"
#include "interpreter/opcode_list.h"
#include "interpreter/runtime.h"

namespace kova {
namespace {

std::array<OpcodeHandler, 256> make_dispatch_table() {
    std::array<OpcodeHandler, 256> table{};
    table.fill(op_unknown);
    for (const OpcodeInfo& info : kOpcodes) {
        if (info.handler) table[info.number] = info.handler;
    }
    return table;
}

// Built once from the opcode list; 0, 255 and every number without a handler are unknown.
const std::array<OpcodeHandler, 256> kDispatch = make_dispatch_table();

void yield(Runtime& rt) {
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

void after_statement(Runtime& rt) {
    check_floating_point(rt);
    if (rt.errors.ErrorCode != 0) check_error(rt);
    RunLoopState& loop = rt.loop;
    ++loop.SliceCount;
    if (loop.SliceCount <= loop.TimeSlice) return;
    if (rt.keyboard.InputPending || rt.events.SleepPending || loop.NeverYield) return;
    yield(rt);
}

}  // namespace

void run_loop(Runtime& rt, platform::LPARAM start) {
    RunLoopState& loop = rt.loop;
    if (start != 0) loop.ProgramCounter = static_cast<std::uint16_t>(start);
    loop.Running = true;
    // Nothing is held in locals: a handler may run a nested loop on the same state.
    while (loop.Running) {
        const CodeBlock& code = rt.program.Code;
        const std::uint32_t pc = loop.ProgramCounter;
        // Running off the CodeBlock is an unknown instruction.
        kDispatch[code.contains(pc) ? code.byte(pc) : 0](rt);
        after_statement(rt);
    }
}

void on_resume_timer(Runtime& rt) {
    RunLoopState& loop = rt.loop;
    if (!loop.SliceTimerArmed) {
        if (rt.keyboard.InputPending) on_input_cursor_timer(rt);
        return;
    }
    loop.SliceTimerArmed = false;
    rt.platform.user().KillTimer(rt.host.MainWindow, TIMER_RESUME);
    post_continue(rt);
}

void end_program(Runtime& rt) {
    rt.host.Ended = true;
    rt.platform.user().PostMessage(rt.host.MainWindow, platform::WM_DESTROY, 0, 0);
    rt.loop.SliceCount = 0;
    rt.loop.Running = false;
}

void post_continue(Runtime& rt, platform::LPARAM start) {
    rt.platform.user().PostMessage(rt.host.MainWindow, platform::WM_COMMAND, CMD_CONTINUE, start);
}

void op_statement(Runtime& rt) {
    RunLoopState& loop = rt.loop;
    // Inside an error or close handler the headers keep describing the interrupted statement.
    if (!rt.errors.InErrorHandler) {
        loop.NextStatementOffset = rt.program.Code.word(loop.ProgramCounter + 1);
        loop.CurrentLine = rt.program.Code.word(loop.ProgramCounter + 3);
    }
    loop.ProgramCounter += 5;
}

void op_unknown(Runtime& rt) {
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
