// Expressions of pure arithmetic (see `Arithmetic`) run straight on the ValueStack's slots,
// without the checks every push and operator needs when anything may happen.
#pragma once

#include <cstdint>
#include <cstring>

#include "expressions/decoded_expressions.h"

namespace kova {

struct ExpressionRuntime;

// The number of type Value at an offset the decoding found inside the VariableBlock.
template <typename Value>
double stored(const std::uint8_t* variables, std::uint16_t offset) {
    Value value;
    std::memcpy(&value, variables + offset, sizeof value);
    return value;
}

// Runs the steps after the Start step at `first` and leaves their values on the ValueStack;
// returns the terminator's offset. Returns -1 with the top where it was when the ValueStack
// has no room for them or they meet a quotient by 0 or a fault: the steps then run one by
// one from the start, write the same slots again and raise the error where the walk in
// place would.
std::int64_t run_arithmetic(ExpressionRuntime& rt, std::uint32_t first, Arithmetic sum);

}  // namespace kova
