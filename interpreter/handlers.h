// The signatures of statement handlers and function-code handlers, and the handlers
// of every subsystem, for the opcode and function lists.
#pragma once

namespace kova {

struct Runtime;

// Entered with the ProgramCounter on the opcode byte; leaves it on the next byte to run.
using OpcodeHandler = void (*)(Runtime&);
// Takes its arguments from the stack tops and leaves its result there.
using FunctionHandler = void (*)(Runtime&);

// Run loop.
void op_statement(Runtime& rt);
void op_unknown(Runtime& rt);

// Control flow.
void op_goto(Runtime& rt);
void op_end(Runtime& rt);

// Error trapping.
void op_on_error(Runtime& rt);
void op_resume(Runtime& rt);

// Scheduling.
void op_set_timeslice(Runtime& rt);

// User-defined function bodies.
void op_function(Runtime& rt);

// Variables and assignment.
void op_zero_fill(Runtime& rt);
void op_release_strings(Runtime& rt);
void op_let(Runtime& rt);
void op_let_element(Runtime& rt);
void op_lset_rset(Runtime& rt);
void op_mid_assign(Runtime& rt);
void op_eval(Runtime& rt);

}  // namespace kova
