#include "interpreter/run_loop.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "core/commands.h"
#include "core/neighbour_opcodes.h"
#include "interpreter/error_trapping.h"
#include "interpreter/interpreter_runtime.h"

namespace kova {
namespace {

// One line per statement: its line number, its offset and its opcode's name. A statement
// header shows the line it starts.
void trace(const InterpreterRuntime& rt, std::uint32_t pc, std::uint8_t number) {
    const CodeBlock& code = rt.program.Code;
    const std::uint16_t line =
        number == neighbour::OP_STATEMENT ? code.word(pc + 3) : rt.loop.CurrentLine;
    const std::string_view name = rt.dispatch.opcode_names[number];
    std::fprintf(rt.loop.Trace, "%6d %04X %.*s\n", static_cast<std::int16_t>(line),
                 static_cast<unsigned>(pc), static_cast<int>(name.size()), name.data());
}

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

// Kept inside the loop: it runs after every opcode.
[[gnu::always_inline]] inline void after_statement(InterpreterRuntime& rt) {
    check_floating_point(rt);
    if (rt.errors.ErrorCode != 0) check_error(rt);
    RunLoopState& loop = rt.loop;
    ++loop.SliceCount;
    if (loop.SliceCount <= loop.TimeSlice) return;
    if (rt.loop.InputPending || rt.events.SleepPending || loop.NeverYield) return;
    yield(rt);
}

// A watched statement is traced and counted against the budget; false when the budget is
// spent and the program ended.
bool watch(InterpreterRuntime& rt, std::uint32_t pc, std::uint8_t number) {
    if (rt.loop.Trace) trace(rt, pc, number);
    std::optional<RunBudget>& budget = rt.loop.Budget;
    if (!budget) return true;
    // The clock is read every 256 statements only.
    constexpr std::uint64_t kClockInterval = 256;
    if (budget->Statements == 0 || (budget->Statements % kClockInterval == 0 && budget->spent())) {
        budget->Statements = 0;
        end_program(rt);
        return false;
    }
    --budget->Statements;
    return true;
}

// Watching is decided once per loop, so that a run without it pays nothing per statement.
template <bool Watched>
void run_statements(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    // Nothing is held in locals: a handler may run a nested loop on the same state.
    while (loop.Running) {
        const CodeBlock& code = rt.program.Code;
        const std::uint32_t pc = loop.ProgramCounter;
        // Running off the CodeBlock is an unknown instruction.
        const std::uint8_t number = code.contains(pc) ? code.byte(pc) : 0;
        if constexpr (Watched) {
            if (!watch(rt, pc, number)) break;
        }
        rt.dispatch.opcodes[number](rt);
        after_statement(rt);
    }
}

}  // namespace

void run_loop(InterpreterRuntime& rt, platform::LPARAM start) {
    RunLoopState& loop = rt.loop;
    if (start != 0) loop.ProgramCounter = static_cast<std::uint16_t>(start);
    loop.Running = true;
    if (loop.Trace || loop.Budget) {
        run_statements<true>(rt);
    } else {
        run_statements<false>(rt);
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
