// The evaluator of postfix expression code: walks an expression in place, from its first
// element to its terminating 0 byte, leaving the results on the ValueStack and the
// StringStack. ContextFlag tells which stack holds the value produced last.
#pragma once

#include <cstdint>

#include "expressions/string_temporary.h"

namespace kova {

struct ExpressionRuntime;

// Evaluates the expression whose first element is at the CodeBlock offset and returns
// the offset of its terminating 0 byte. The ProgramCounter is left alone.
std::uint32_t Evaluate(ExpressionRuntime& rt, std::uint32_t start);

// Evaluates the pure arithmetic expression decoded with its Start step at `first` as
// Evaluate would, and returns its terminator's offset. Returns -1 when the ValueStack has
// no room or the expression meets a quotient by 0 or a fault: Evaluate then does it all
// again and raises the error.
std::int64_t evaluate_arithmetic(ExpressionRuntime& rt, std::uint32_t first);

// For S = S + part, decoded with the part's own steps from `part` on (see
// `DecodedExpressions::appended_part`), S being the string variable at `variable`: starts
// the evaluation as Evaluate would, with S's slot on the StringStack left empty, and
// evaluates the part onto the slot above it. Returns the whole expression's terminator,
// or -1, with nothing evaluated, when it must be evaluated the plain way.
std::int64_t evaluate_appended_part(ExpressionRuntime& rt, std::uint16_t variable,
                                    std::uint32_t part);

// A push that found its stack full turns into the statement's runtime error, once.
void report_overflow(ExpressionRuntime& rt);

// For statement handlers: evaluates the expression at the ProgramCounter and moves the
// ProgramCounter past its terminator.
void evaluate_operand(ExpressionRuntime& rt);

// The numeric result: the top of the ValueStack, left there.
double number_result(const ExpressionRuntime& rt);
// The string result, taken off the StringStack: the caller owns the temporary.
StringTemporary take_string_result(ExpressionRuntime& rt);

}  // namespace kova
