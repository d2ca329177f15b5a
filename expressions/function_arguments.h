// How a built-in function takes its arguments from the stack tops and leaves its result:
// a number replaces the first numeric argument (or is pushed when there is none), a new
// string is pushed, and a string edited in place stays in its slot.
#pragma once

#include <cstdint>
#include <span>

#include "expressions/string_temporary.h"

namespace kova {

struct ExpressionRuntime;

// Numeric argument `index` (0 = the first) of `count`, the last one being on top.
double number_argument(const ExpressionRuntime& rt, std::uint16_t count, std::uint16_t index);
// The result replaces the first of `count` numeric arguments; the others are removed.
void give_number(ExpressionRuntime& rt, std::uint16_t count, double result);
// Removes `count` numeric arguments.
void drop_numbers(ExpressionRuntime& rt, std::uint16_t count);

// String argument `index` (0 = the first) of `count`, the last one being on top.
StringTemporary& string_argument(ExpressionRuntime& rt, std::uint16_t count, std::uint16_t index);
// Releases `count` string arguments.
void drop_strings(ExpressionRuntime& rt, std::uint16_t count);
// Pushes a new string result.
void give_string(ExpressionRuntime& rt, StringTemporary result);
// The same for a result of these bytes, made in its slot.
void give_bytes(ExpressionRuntime& rt, std::span<const std::uint8_t> bytes);

}  // namespace kova
