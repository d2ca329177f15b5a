// The one-byte operators of the expression code. The same byte has a numeric meaning and
// a string meaning; ContextFlag chooses. Numbers work as doubles, the logical operators
// bitwise on 16-bit integers, and comparisons give -1 for true and 0 for false.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace kova {

struct ExpressionRuntime;

// Applies the operator byte to the stack tops; a byte without a meaning does nothing.
void apply_operator(ExpressionRuntime& rt, std::uint8_t symbol);

// The numeric result of a binary operator, or nothing for a byte that is not one.
// Division by 0 is the caller's to catch.
// Arithmetic that turns finite operands into infinity or NaN is a floating-point fault.
inline bool arithmetic_fault(std::uint8_t symbol, double a, double b, double result) {
    // The result first: it is almost always finite.
    if (std::isfinite(result)) return false;
    const bool arithmetic = symbol == '+' || symbol == '-' || symbol == '*' || symbol == '/';
    return arithmetic && std::isfinite(a) && std::isfinite(b);
}
std::optional<double> numeric_binary(std::uint8_t symbol, double a, double b);
std::optional<double> numeric_unary(std::uint8_t symbol, double a);
// The truth of an ordered or equality comparison of two strings A and B, or nothing for
// a byte that is not a string comparison. The ordered ones put B first.
std::optional<bool> string_comparison(std::uint8_t symbol, std::span<const std::uint8_t> a,
                                      std::span<const std::uint8_t> b);

}  // namespace kova
