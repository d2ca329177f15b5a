// The VariableReference by which a statement names the variable it writes: a TypeCode and
// an offset, or an array element whose subscripts are computed in the statement form.
#pragma once

#include <cstdint>

namespace kova {

struct ExpressionRuntime;

struct VariableTarget {
    std::uint8_t type = 0;
    std::uint16_t offset = 0;
};

// Reads the VariableReference at the ProgramCounter and moves past it.
VariableTarget read_variable_reference(ExpressionRuntime& rt);
// The array form without its leading 6: subscript expression, element TypeCode, base
// offset, dimension count, dimension words and one skipped byte.
VariableTarget read_element_reference(ExpressionRuntime& rt);

// Stores the result of the last evaluation into the target, converted to its TypeCode;
// a string result's temporary is taken off the StringStack.
void store_result(ExpressionRuntime& rt, VariableTarget target);

}  // namespace kova
