// The RunLoop: fetch an opcode, dispatch it, then the after-statement step with its
// error check and time-slice count.
#pragma once

#include "platform/types.h"

namespace kova {

struct InterpreterRuntime;

// CMD_CONTINUE: run from the ProgramCounter, or from the low word of a non-zero lParam,
// until the slice is used up or a statement stops the loop.
void run_loop(InterpreterRuntime& rt, platform::LPARAM start);

// Timer 1 while the loop is yielded: resume it. False when no yield armed it.
bool on_resume_timer(InterpreterRuntime& rt);

// Stops the loop for good: posts WM_DESTROY to the main window.
void end_program(InterpreterRuntime& rt);

// Posts CMD_CONTINUE to the main window; a non-zero start sets the ProgramCounter.
void post_continue(InterpreterRuntime& rt, platform::LPARAM start = 0);

}  // namespace kova
