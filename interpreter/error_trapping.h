// Acting on runtime errors after each statement.
#pragma once

#include <cfenv>
#include <cstdint>
#include <string_view>
#if defined(__SSE__)
#include <immintrin.h>
#endif

#include "core/errors.h"

namespace kova {

struct InterpreterRuntime;

// Whether the floating-point unit recorded a fault: arithmetic that overflowed, had no
// valid result or divided by zero. Cheap enough for every opcode.
inline bool floating_point_fault_recorded() {
#if defined(__SSE__)
    // The SSE status register holds the sticky flags: invalid (bit 0), divide by zero (2)
    // and overflow (3).
    return (_mm_getcsr() & 0x0D) != 0;
#else
    return std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO) != 0;
#endif
}
// Clears the recorded fault and raises "Floating Point" for it.
void raise_floating_point_fault(InterpreterRuntime& rt);
// A recorded fault raises "Floating Point" after the statement.
inline void check_floating_point(InterpreterRuntime& rt) {
    if (floating_point_fault_recorded()) raise_floating_point_fault(rt);
}
// Every load starts with no fault recorded.
void clear_floating_point_faults();

// The error check of the after-statement step: trap to the ON ERROR handler, or show
// the error and end the program.
void check_error(InterpreterRuntime& rt);

}  // namespace kova
