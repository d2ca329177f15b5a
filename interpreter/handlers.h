// The statement and function-code handlers of the interpreter, named by the opcode and
// function lists.
#pragma once

namespace kova {

struct InterpreterRuntime;

// Run loop.
void op_statement(InterpreterRuntime& rt);
void op_unknown(InterpreterRuntime& rt);

// Control flow.
void op_goto(InterpreterRuntime& rt);
void op_jump_if_false(InterpreterRuntime& rt);
void op_jump_if_true(InterpreterRuntime& rt);
void op_gosub(InterpreterRuntime& rt);
void op_return(InterpreterRuntime& rt);
void op_on_goto(InterpreterRuntime& rt);
void op_on_gosub(InterpreterRuntime& rt);
void op_for_direction(InterpreterRuntime& rt);
void op_increment(InterpreterRuntime& rt);
void op_end(InterpreterRuntime& rt);
void op_swap(InterpreterRuntime& rt);
void op_free_strings(InterpreterRuntime& rt);

// DATA and READ.
void op_read(InterpreterRuntime& rt);
void op_restore(InterpreterRuntime& rt);

// Error trapping.
void op_on_error(InterpreterRuntime& rt);
void op_resume(InterpreterRuntime& rt);
void op_error(InterpreterRuntime& rt);

// Event traps.
void op_on_timer(InterpreterRuntime& rt);
void op_timer_on(InterpreterRuntime& rt);
void op_timer_off(InterpreterRuntime& rt);
void op_sleep(InterpreterRuntime& rt);
void op_wait_event(InterpreterRuntime& rt);
void op_on_close(InterpreterRuntime& rt);

// Scheduling.
void op_set_timeslice(InterpreterRuntime& rt);

// User-defined function bodies.
void op_function(InterpreterRuntime& rt);

}  // namespace kova
