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
void op_jump_if_false(Runtime& rt);
void op_jump_if_true(Runtime& rt);
void op_gosub(Runtime& rt);
void op_return(Runtime& rt);
void op_on_goto(Runtime& rt);
void op_on_gosub(Runtime& rt);
void op_for_direction(Runtime& rt);
void op_increment(Runtime& rt);
void op_end(Runtime& rt);
void op_run(Runtime& rt);
void op_chain_common(Runtime& rt);
void op_swap(Runtime& rt);
void op_free_strings(Runtime& rt);

// DATA and READ.
void op_read(Runtime& rt);
void op_restore(Runtime& rt);

// Error trapping.
void op_on_error(Runtime& rt);
void op_resume(Runtime& rt);
void op_error(Runtime& rt);

// Event traps.
void op_on_timer(Runtime& rt);
void op_timer_on(Runtime& rt);
void op_timer_off(Runtime& rt);
void op_sleep(Runtime& rt);
void op_wait_event(Runtime& rt);
void op_on_close(Runtime& rt);

// Text screen.
void op_print_item(Runtime& rt);
void op_print_comma(Runtime& rt);
void op_print_newline(Runtime& rt);
void op_print_using(Runtime& rt);
void op_locate(Runtime& rt);
void op_color(Runtime& rt);
void op_cls(Runtime& rt);
void fn_pos(Runtime& rt);
void fn_csrlin(Runtime& rt);
void fn_tab(Runtime& rt);
void fn_screen(Runtime& rt);
void fn_window_top(Runtime& rt);
void fn_window_left(Runtime& rt);
void fn_client_height(Runtime& rt);
void fn_client_width(Runtime& rt);
void fn_row_to_y(Runtime& rt);
void fn_column_to_x(Runtime& rt);
void fn_reset_text_metrics(Runtime& rt);

// Keyboard input.
void op_input(Runtime& rt);
void op_input_store(Runtime& rt);
void fn_inkey(Runtime& rt);

// The mouse.
void fn_mouse_x(Runtime& rt);
void fn_mouse_y(Runtime& rt);
void fn_mouse_click(Runtime& rt);
void fn_mouse_button(Runtime& rt);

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

// Built-in functions: numeric.
void fn_sin(Runtime& rt);
void fn_cos(Runtime& rt);
void fn_tan(Runtime& rt);
void fn_abs(Runtime& rt);
void fn_atn(Runtime& rt);
void fn_int(Runtime& rt);
void fn_ceil(Runtime& rt);
void fn_exp(Runtime& rt);
void fn_fix(Runtime& rt);
void fn_log(Runtime& rt);
void fn_log10(Runtime& rt);
void fn_rnd(Runtime& rt);
void fn_sgn(Runtime& rt);
void fn_sqr(Runtime& rt);
void fn_low_word(Runtime& rt);
void fn_high_word(Runtime& rt);

// Built-in functions: strings.
void fn_mid(Runtime& rt);
void fn_left(Runtime& rt);
void fn_right(Runtime& rt);
void fn_chr(Runtime& rt);
void fn_space(Runtime& rt);
void fn_asc(Runtime& rt);
void fn_instr(Runtime& rt);
void fn_lcase(Runtime& rt);
void fn_ucase(Runtime& rt);
void fn_len(Runtime& rt);
void fn_string(Runtime& rt);
void fn_environ(Runtime& rt);
void fn_reverse(Runtime& rt);
void fn_rtrim(Runtime& rt);
void fn_ltrim(Runtime& rt);

// Built-in functions: conversions.
void fn_str(Runtime& rt);
void fn_val(Runtime& rt);
void fn_hex(Runtime& rt);
void fn_oct(Runtime& rt);
void fn_cvi(Runtime& rt);
void fn_cvl(Runtime& rt);
void fn_cvs(Runtime& rt);
void fn_cvd(Runtime& rt);
void fn_mki(Runtime& rt);
void fn_mkl(Runtime& rt);
void fn_mks(Runtime& rt);
void fn_mkd(Runtime& rt);
void fn_bin(Runtime& rt);
void fn_bin_value(Runtime& rt);

// Built-in functions: the runtime and the system.
void fn_date(Runtime& rt);
void fn_time(Runtime& rt);
void fn_fre(Runtime& rt);
void fn_erl(Runtime& rt);
void fn_err(Runtime& rt);
void fn_timer(Runtime& rt);
void fn_command(Runtime& rt);

}  // namespace kova
