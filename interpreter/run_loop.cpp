#include "interpreter/run_loop.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "core/commands.h"
#include "core/neighbour_opcodes.h"
#include "core/type_codes.h"
#include "expressions/conversions.h"
#include "expressions/element_index.h"
#include "expressions/evaluator.h"
#include "expressions/handlers.h"
#include "expressions/short_arithmetic.h"
#include "expressions/string_append.h"
#include "expressions/variable_block.h"
#include "interpreter/error_trapping.h"
#include "interpreter/event_delivery.h"
#include "interpreter/handlers.h"
#include "interpreter/interpreter_runtime.h"
#include "interpreter/user_function_body.h"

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

// The round trip through timer 1, taken when a message waits.
void yield(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    loop.Running = false;
    loop.SliceCount = 0;
    loop.SliceTimerArmed = true;
    rt.platform.user().SetTimer(rt.host.MainWindow, TIMER_RESUME, 0);
}

// The slice count of the after-statement step; true when the loop yielded.
[[gnu::always_inline]] inline bool count_slice(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    ++loop.SliceCount;
    if (loop.SliceCount <= loop.TimeSlice) return false;
    if (loop.InputPending || rt.events.SleepPending || loop.NeverYield) return false;
    // With nothing else to serve, the round trip would only come back here.
    if (rt.platform.user().nothing_to_serve()) {
        loop.SliceCount = 0;
    } else {
        yield(rt);
    }
    return !loop.Running;
}

// Kept inside the loop: it runs after every opcode. True when it trapped an error, which
// may have run anything, or the loop yielded.
[[gnu::always_inline]] inline bool after_statement(InterpreterRuntime& rt) {
    check_floating_point(rt);
    const bool error = rt.errors.ErrorCode != 0;
    if (error) check_error(rt);
    return count_slice(rt) || error;
}

// Whether serving messages since the last statement left a fault or an error pending,
// which the step after the next statement raises.
bool left_pending(const InterpreterRuntime& rt) {
    return rt.errors.ErrorCode != 0 || floating_point_fault_recorded();
}

[[gnu::always_inline]] inline std::int64_t find_run(InterpreterRuntime& rt, std::uint32_t pc) {
    return rt.evaluator.Decoded.find_run(
        rt.program.Code, static_cast<std::uint32_t>(rt.program.VariableBlock.size()), pc);
}

// The statement at the ProgramCounter through its handler, and the step after it.
void run_handler(InterpreterRuntime& rt) {
    rt.dispatch.opcodes[rt.program.Code.byte(rt.loop.ProgramCounter)](rt);
    after_statement(rt);
}

// After a statement that moved the ProgramCounter to another run's start: that run's first
// step, less one, in `next`; false when the loop stopped or no run starts there.
[[gnu::always_inline]] inline bool follow_jump(InterpreterRuntime& rt, std::uint32_t& next) {
    if (!rt.loop.Running) return false;
    const std::int64_t target = find_run(rt, rt.loop.ProgramCounter);
    if (target < 0) return false;
    next = static_cast<std::uint32_t>(target) - 1;
    return true;
}

// Where a jump step's link leads: to the fixed target of a GOTO, a GOSUB or a
// JUMP_IF_FALSE, or to where a RETURN returned when the link was made.
enum class LinkTo { Fixed, Returned };

// `follow_jump` after the jump step in `next`: through the step's link once it has one,
// and after a RETURN only when it returned to the same statement.
template <LinkTo Target = LinkTo::Fixed>
[[gnu::always_inline]] inline bool follow_link(InterpreterRuntime& rt, std::uint32_t& next) {
    DecodedExpressions& decoded = rt.evaluator.Decoded;
    const std::uint32_t jump = next;
    const std::uint32_t target = rt.loop.ProgramCounter;
    const std::uint16_t link = decoded.link(jump);
    const bool linked_here =
        Target == LinkTo::Fixed || target == statement_operand(decoded.step(jump));
    if (link != 0 && linked_here && rt.loop.Running) {
        next = link - 2u;
        return true;
    }
    const std::uint64_t resets = decoded.resets();
    if (!follow_jump(rt, next)) return false;
    // Finding the target may have dropped the jump's own step with everything decoded.
    if (decoded.resets() == resets) {
        if constexpr (Target == LinkTo::Fixed) {
            decoded.set_link(jump, next + 1);
        } else {
            // A run starts only below 0x10000, so the target fits the step.
            decoded.set_return_link(jump, next + 1, static_cast<std::uint16_t>(target));
        }
    }
    return true;
}

// A run statement's pure expression whose Start step is `first`: its terminator, or -1
// once the statement at `pc` has run through its handler instead, because the value must
// be evaluated the plain way.
[[gnu::always_inline]] inline std::int64_t evaluate_in_run(InterpreterRuntime& rt,
                                                           std::uint16_t first, std::uint32_t pc) {
    // Binary expressions, the loops' tests and counts, are worked out here without a call.
    const Arithmetic sum = DecodedExpressions::arithmetic(rt.evaluator.Decoded.step(first));
    const std::int64_t terminator = sum.shape == Shape::Binary
                                        ? evaluate_short<Shape::Binary>(rt, first)
                                        : evaluate_arithmetic(rt, first);
    if (terminator < 0) {
        rt.loop.ProgramCounter = pc;
        run_handler(rt);
    }
    return terminator;
}

// The statement at `pc` after its header, which lies at pc - 5 and holds the offset of
// the next statement and the line.
[[gnu::always_inline]] inline void enter_statement(InterpreterRuntime& rt, std::uint32_t pc,
                                                   std::uint16_t next, std::uint16_t line) {
    RunLoopState& loop = rt.loop;
    // Inside an error or close handler the headers keep describing the interrupted statement.
    if (!rt.errors.InErrorHandler) {
        loop.NextStatementOffset = next;
        loop.CurrentLine = line;
    }
    loop.ProgramCounter = pc;
}

// A run's header before the statement at `pc`, counted against the slice as its handler
// is; true when the loop yielded. Its bytes were found inside the CodeBlock when the run
// was decoded. Read as one span of four bytes, they take a single load; two words read
// apart take four instructions more a header.
[[gnu::always_inline]] inline bool count_header(InterpreterRuntime& rt, std::uint32_t pc) {
    const std::span<const std::uint8_t> header = rt.program.Code.bytes(pc - 4, 4);
    enter_statement(rt, pc, static_cast<std::uint16_t>(header[0] | header[1] << 8),
                    static_cast<std::uint16_t>(header[2] | header[3] << 8));
    return count_slice(rt);
}

// The handler of a Handler step's statement, called as the opcode table would call it:
// directly, so that the build may inline it into the loop.
[[gnu::always_inline]] inline void run_held_handler(InterpreterRuntime& rt, std::uint8_t opcode) {
    switch (opcode) {
        case neighbour::OP_LET:
            op_let(rt);
            break;
        default:  // OP_JUMP_IF_FALSE
            op_jump_if_false(rt);
            break;
    }
}

// After a Handler step's statement ran through its handler, which may run anything (a user
// function, a dialog, a nested loop), or an AppendString step's, whose store may show a
// message box: whether the run goes on with its next step, because the statement left the
// ProgramCounter at the statement after it, `next`, and the steps and the blocks they were
// decoded from as they were.
[[gnu::always_inline]] inline bool goes_on_in_run(const InterpreterRuntime& rt, std::uint32_t next,
                                                  std::uint64_t resets) {
    const DecodedExpressions& decoded = rt.evaluator.Decoded;
    return rt.loop.ProgramCounter == next && rt.loop.Running && decoded.resets() == resets &&
           decoded.current(rt.program.Code,
                           static_cast<std::uint32_t>(rt.program.VariableBlock.size()));
}

// The after-statement step of a statement run whole by its step (a Handler's or an
// AppendString's), then the run goes on with its next step (see `goes_on_in_run`) or follows
// the jump the statement made, to the step before the target run's first in `next`; false
// when the loop stops here.
[[gnu::always_inline]] inline bool go_on_after(InterpreterRuntime& rt, std::uint32_t pc_after,
                                               std::uint64_t resets, std::uint32_t& next) {
    if (after_statement(rt)) return false;
    return goes_on_in_run(rt, pc_after, resets) || follow_jump(rt, next);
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

// OP_INCREMENT of the double the step names.
[[gnu::always_inline]] inline void increment(InterpreterRuntime& rt, const Step& step) {
    std::uint8_t* at = rt.program.VariableBlock.data() + step.offset;
    double value;
    std::memcpy(&value, at, sizeof value);
    value += 1.0;
    std::memcpy(at, &value, sizeof value);
    rt.loop.ProgramCounter = statement_pc(step) + 4;
}

// The GOTO of the step `jump`, `follow_link` after it; true when the loop stops here.
[[gnu::always_inline]] inline bool go_to(InterpreterRuntime& rt, const Step& step,
                                         std::uint32_t& jump) {
    rt.loop.ProgramCounter = statement_operand(step);
    return count_slice(rt) || !follow_link(rt, jump);
}

// The header a headed step runs before its statement, each watched in turn; true when the
// loop yielded after the header or the budget is spent.
template <bool Watched>
[[gnu::always_inline]] inline bool run_header(InterpreterRuntime& rt, const Step& step) {
    const std::uint32_t pc = statement_pc(step);
    if constexpr (Watched) {
        if (!watch(rt, pc - 5, neighbour::OP_STATEMENT)) return true;
    }
    if (count_header(rt, pc)) return true;
    if constexpr (Watched) {
        if (step.kind != StepKind::HeadedRunEnd && !watch(rt, pc, rt.program.Code.byte(pc))) {
            return true;
        }
    }
    return false;
}

// Runs decoded statements from the step `first`, following the jumps from run to run, each
// statement exactly as its handler would and each followed by the after-statement step.
// A header or a GOTO can neither fault nor raise an error, and nothing else runs between
// the statements of a run (a handler that serves messages has its full after-statement
// step), so after them only the slice is counted; a run is entered only when nothing is
// pending. Returns at a statement the run does not hold (after running it when it is a
// run's own statement whose value must be evaluated the plain way), after an error trap,
// or when the loop stopped.
template <bool Watched>
void run_decoded(InterpreterRuntime& rt, std::uint32_t first) {
    RunLoopState& loop = rt.loop;
    const DecodedExpressions& decoded = rt.evaluator.Decoded;
    for (std::uint32_t i = first;; ++i) {
        const Step step = decoded.step(i);
        const std::uint32_t pc = statement_pc(step);
        if constexpr (Watched) {
            // Headers and plain statements; a headed step watches its two in turn.
            if (step.kind < StepKind::RunEnd && !watch(rt, pc, rt.program.Code.byte(pc))) return;
        }
        switch (step.kind) {
            case StepKind::HeadedRunEnd:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::RunEnd:
                loop.ProgramCounter = pc;
                return;
            case StepKind::Header:
                if (count_header(rt, pc + 5)) return;
                continue;
            case StepKind::HeadedIncrement:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::Increment:
                increment(rt, step);
                break;
            case StepKind::HeadedIncrementThenGoto:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::IncrementThenGoto:
                increment(rt, step);
                if (after_statement(rt)) return;
                if constexpr (Watched) {
                    if (!watch(rt, pc + 4, rt.program.Code.byte(pc + 4))) return;
                }
                if (go_to(rt, decoded.step(++i), i)) return;
                continue;
            case StepKind::HeadedLet:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::Let: {
                const std::int64_t terminator = evaluate_in_run(rt, statement_operand(step), pc);
                if (terminator < 0) return;
                loop.ProgramCounter = static_cast<std::uint32_t>(terminator) + 1;
                const double value = number_result(rt);
                if (step.type == TYPE_DOUBLE) {
                    std::memcpy(rt.program.VariableBlock.data() + step.offset, &value,
                                sizeof value);
                } else {
                    store_number(rt, step.type, step.offset, value);
                }
                break;
            }
            case StepKind::HeadedLetElement:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::LetElement: {
                const Step value = decoded.step(++i);
                const std::int64_t subscript = evaluate_in_run(rt, statement_operand(step), pc);
                if (subscript < 0) return;
                const std::uint16_t index =
                    static_cast<std::uint16_t>(to_integer(number_result(rt)));
                // Handed over, the statement works its subscript out again, as it was.
                const std::int64_t terminator = evaluate_in_run(rt, statement_operand(value), pc);
                if (terminator < 0) return;
                loop.ProgramCounter = static_cast<std::uint32_t>(terminator) + 1;
                store_number(rt, step.type, element_offset({step.type, step.offset}, index),
                             number_result(rt));
                break;
            }
            case StepKind::HeadedJumpIfFalse:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::JumpIfFalse: {
                const std::int64_t terminator = evaluate_in_run(rt, statement_operand(step), pc);
                if (terminator < 0) return;
                const std::uint32_t after = static_cast<std::uint32_t>(terminator) + 1;
                if (number_result(rt) != 0.0) {
                    loop.ProgramCounter = after + 2;
                    break;
                }
                loop.ProgramCounter = rt.program.Code.word(after);
                if (after_statement(rt) || !follow_link(rt, i)) return;
                continue;
            }
            case StepKind::HeadedHandler:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::Handler: {
                const std::uint64_t resets = decoded.resets();
                loop.ProgramCounter = pc;
                run_held_handler(rt, step.type);
                if (!go_on_after(rt, statement_operand(step), resets, i)) return;
                continue;
            }
            case StepKind::HeadedAppendString:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::AppendString: {
                const std::uint64_t resets = decoded.resets();
                loop.ProgramCounter = pc;
                const std::int64_t terminator =
                    let_appended(rt, step.offset, statement_operand(step));
                if (terminator < 0) {
                    run_handler(rt);
                    return;
                }
                if (!go_on_after(rt, static_cast<std::uint32_t>(terminator) + 1, resets, i)) return;
                continue;
            }
            case StepKind::HeadedGosub:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::Gosub:
                // A full stack raises its error and goes on after the GOSUB.
                loop.ProgramCounter = push_return(rt, pc + 3) ? statement_operand(step) : pc + 3;
                if (after_statement(rt) || !follow_link(rt, i)) return;
                continue;
            case StepKind::HeadedReturn:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::Return:
                // Its handler, which restarts the ON TIMER interval and may stop the loop.
                loop.ProgramCounter = pc;
                op_return(rt);
                if (after_statement(rt) || !follow_link<LinkTo::Returned>(rt, i)) return;
                continue;
            case StepKind::HeadedFunctionBody:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::FunctionBody:
                // Its handler: the result's expression may call further functions, and the
                // return ends this nested loop.
                loop.ProgramCounter = pc;
                op_function(rt);
                if (after_statement(rt) || !follow_jump(rt, i)) return;
                continue;
            case StepKind::HeadedBindParameter:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::BindParameter:
                loop.ProgramCounter = pc + 5;
                bind_parameter(rt, step.type, step.offset);
                break;
            case StepKind::HeadedFunctionResult:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            case StepKind::FunctionResult: {
                // The value stays on the ValueStack for the call to take.
                const std::int64_t terminator = evaluate_in_run(rt, statement_operand(step), pc);
                if (terminator < 0) return;
                loop.ProgramCounter = static_cast<std::uint32_t>(terminator) + 1;
                break;
            }
            case StepKind::HeadedGoto:
                if (run_header<Watched>(rt, step)) return;
                [[fallthrough]];
            default:  // Goto
                if (go_to(rt, step, i)) return;
                continue;
        }
        if (after_statement(rt)) return;
    }
}

// Watching is decided once per loop, so that a run without it pays nothing per statement.
template <bool Watched>
void run_statements(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    // Nothing is held in locals: a handler may run a nested loop on the same state.
    while (loop.Running) {
        const CodeBlock& code = rt.program.Code;
        const std::uint32_t pc = loop.ProgramCounter;
        if (rt.evaluator.DecodeExpressions) {
            if (const std::int64_t run = find_run(rt, pc); run >= 0 && !left_pending(rt)) {
                run_decoded<Watched>(rt, static_cast<std::uint32_t>(run));
                continue;
            }
        }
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
    const std::uint32_t pc = rt.loop.ProgramCounter;
    enter_statement(rt, pc + 5, rt.program.Code.word(pc + 1), rt.program.Code.word(pc + 3));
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
