// The statement and function-code handlers of the expression code, named by the opcode and
// function lists.
#pragma once

namespace kova {

// Only declared here: every handler takes the runtime by reference and returns nothing, so one
// function pointer type can hold any of them, and this header needs no definition of the runtime.
struct ExpressionRuntime;

// Variables and assignment.
void op_zero_fill(ExpressionRuntime& rt);
void op_release_strings(ExpressionRuntime& rt);
void op_let(ExpressionRuntime& rt);
void op_let_element(ExpressionRuntime& rt);
void op_lset_rset(ExpressionRuntime& rt);
void op_mid_assign(ExpressionRuntime& rt);
void op_eval(ExpressionRuntime& rt);

// Built-in functions: numeric.
void fn_sin(ExpressionRuntime& rt);
void fn_cos(ExpressionRuntime& rt);
void fn_tan(ExpressionRuntime& rt);
void fn_abs(ExpressionRuntime& rt);
void fn_atn(ExpressionRuntime& rt);
void fn_int(ExpressionRuntime& rt);
void fn_ceil(ExpressionRuntime& rt);
void fn_exp(ExpressionRuntime& rt);
void fn_fix(ExpressionRuntime& rt);
void fn_log(ExpressionRuntime& rt);
void fn_log10(ExpressionRuntime& rt);
void fn_rnd(ExpressionRuntime& rt);
void fn_sgn(ExpressionRuntime& rt);
void fn_sqr(ExpressionRuntime& rt);
void fn_low_word(ExpressionRuntime& rt);
void fn_high_word(ExpressionRuntime& rt);

// Built-in functions: strings.
void fn_mid(ExpressionRuntime& rt);
void fn_left(ExpressionRuntime& rt);
void fn_right(ExpressionRuntime& rt);
void fn_chr(ExpressionRuntime& rt);
void fn_space(ExpressionRuntime& rt);
void fn_asc(ExpressionRuntime& rt);
void fn_instr(ExpressionRuntime& rt);
void fn_lcase(ExpressionRuntime& rt);
void fn_ucase(ExpressionRuntime& rt);
void fn_len(ExpressionRuntime& rt);
void fn_string(ExpressionRuntime& rt);
void fn_environ(ExpressionRuntime& rt);
void fn_reverse(ExpressionRuntime& rt);
void fn_rtrim(ExpressionRuntime& rt);
void fn_ltrim(ExpressionRuntime& rt);

// Built-in functions: conversions.
void fn_str(ExpressionRuntime& rt);
void fn_val(ExpressionRuntime& rt);
void fn_hex(ExpressionRuntime& rt);
void fn_oct(ExpressionRuntime& rt);
void fn_cvi(ExpressionRuntime& rt);
void fn_cvl(ExpressionRuntime& rt);
void fn_cvs(ExpressionRuntime& rt);
void fn_cvd(ExpressionRuntime& rt);
void fn_mki(ExpressionRuntime& rt);
void fn_mkl(ExpressionRuntime& rt);
void fn_mks(ExpressionRuntime& rt);
void fn_mkd(ExpressionRuntime& rt);
void fn_bin(ExpressionRuntime& rt);
void fn_bin_value(ExpressionRuntime& rt);

// Built-in functions: the runtime and the system.
void fn_date(ExpressionRuntime& rt);
void fn_time(ExpressionRuntime& rt);
// Defined in expressions/functions_system.cpp with the handlers below it; an argument of 0 reports
// the string pool's free space, and any other value resizes the pool.
void fn_fre(ExpressionRuntime& rt);
// Gives the line the run loop currently holds as its CurrentLine.
void fn_erl(ExpressionRuntime& rt);
// Gives the runtime's error code, read as an unsigned 16-bit number.
void fn_err(ExpressionRuntime& rt);
// Gives the current time as rt.platform.user() reports it, as a number.
void fn_timer(ExpressionRuntime& rt);
// Gives the program's ArgumentString as a string temporary.
void fn_command(ExpressionRuntime& rt);

}  // namespace kova
