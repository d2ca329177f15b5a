// Acting on runtime errors after each statement.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/errors.h"

namespace kova {

struct InterpreterRuntime;

// Arithmetic that overflowed, had no valid result or divided by zero raises
// "Floating Point" after the statement.
void check_floating_point(InterpreterRuntime& rt);
// Whether the floating-point unit recorded such a fault: cheap enough for every opcode.
bool floating_point_fault_recorded();
// Every load starts with no fault recorded.
void clear_floating_point_faults();

// The error check of the after-statement step: trap to the ON ERROR handler, or show
// the error and end the program.
void check_error(InterpreterRuntime& rt);

}  // namespace kova
