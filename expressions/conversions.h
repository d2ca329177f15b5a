// How a number travelling as a double becomes a stored TypeCode: integers truncate toward
// zero and keep their low 16 or 32 bits, singles round to the nearest.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace kova {

// The low 32 bits of the value truncated toward zero; values too large or not numbers at
// all have no low bits worth keeping and give 0.
inline std::uint32_t low_bits_of_truncated(double value) {
    const double truncated = std::trunc(value);
    if (!std::isfinite(truncated) || std::fabs(truncated) >= 0x1p63) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(truncated));
}

inline std::int16_t to_integer(double value) {
    return static_cast<std::int16_t>(low_bits_of_truncated(value));
}

inline std::int32_t to_long(double value) {
    return static_cast<std::int32_t>(low_bits_of_truncated(value));
}

// The nearest single; nothing when the value lies beyond a single's range.
inline std::optional<float> to_single(double value) {
    const float single = static_cast<float>(value);
    if (std::isinf(single) && std::isfinite(value)) return std::nullopt;
    return single;
}

// The number at the start of the text: blanks, a sign, digits with a decimal point, and
// an exponent introduced by E or D; 0 when there is none.
double read_number(std::span<const std::uint8_t> text);

}  // namespace kova
