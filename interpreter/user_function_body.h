// The statements of a user-defined function's body.
#pragma once

#include <cstdint>

namespace kova {

struct InterpreterRuntime;

// The top argument goes into the parameter of TypeCode `type` at `offset` and off the
// stacks for good: the evaluations of the body start above the arguments still unbound.
void bind_parameter(InterpreterRuntime& rt, std::uint8_t type, std::uint16_t offset);

}  // namespace kova
