// Raising runtime errors and acting on them after each statement.
#pragma once

#include <cstdint>
#include <string_view>

#include "interpreter/error_table.h"

namespace kova {

struct Runtime;

// Records an error with its own text; the check after the statement acts on it.
void raise_error(Runtime& rt, std::int16_t code, std::string_view text);
inline void raise_error(Runtime& rt, const ErrorInfo& error) {
    raise_error(rt, error.code, error.text);
}

// Arithmetic that overflowed, had no valid result or divided by zero raises
// "Floating Point" after the statement.
void check_floating_point(Runtime& rt);
// Whether the floating-point unit recorded such a fault: cheap enough for every opcode.
bool floating_point_fault_recorded();
// Every load starts with no fault recorded.
void clear_floating_point_faults();

// The error check of the after-statement step: trap to the ON ERROR handler, or show
// the error and end the program.
void check_error(Runtime& rt);

}  // namespace kova
