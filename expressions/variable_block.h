// Reading and writing the VariableBlock by TypeCode. Every access is checked against the
// block: one outside it raises "Subscript out of range" and reads as 0 or an empty string.
#pragma once

#include <cstdint>
#include <span>

#include "core/type_codes.h"

namespace kova {

struct ExpressionRuntime;

// The bytes of one variable of the TypeCode; 0 for a byte that is no TypeCode.
std::uint16_t element_size(std::uint8_t type);

struct StringDescriptor {
    std::uint16_t id = 0;
    std::uint16_t length = 0;
};

// A numeric TypeCode's value as a double; 0 for other TypeCodes.
double load_number(ExpressionRuntime& rt, std::uint8_t type, std::uint16_t offset);
// Stores by the conversion of the TypeCode; other TypeCodes store nothing.
void store_number(ExpressionRuntime& rt, std::uint8_t type, std::uint16_t offset, double value);
// Adds to a numeric variable exactly as storing its value plus `amount` would.
void add_to_number(ExpressionRuntime& rt, std::uint8_t type, std::uint16_t offset, double amount);

StringDescriptor load_descriptor(ExpressionRuntime& rt, std::uint16_t offset);
void store_descriptor(ExpressionRuntime& rt, std::uint16_t offset, StringDescriptor descriptor);

// Releases the variable's string and leaves the variable empty.
void release_string_variable(ExpressionRuntime& rt, std::uint16_t offset);

// The string store of an assignment: the bytes go into the descriptor's string.
void store_string(ExpressionRuntime& rt, std::uint16_t offset, std::span<const std::uint8_t> bytes);

// Checks that count bytes from the offset lie inside the VariableBlock, raising
// "Subscript out of range" when they do not.
bool variable_bytes_exist(ExpressionRuntime& rt, std::uint32_t offset, std::uint32_t count);

}  // namespace kova
