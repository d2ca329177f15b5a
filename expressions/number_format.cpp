/*
 * Writes doubles with printf's "% g" and widens the exponent to three digits.
 */
#include "expressions/number_format.h"

#include <cstdio>

namespace kova {

std::string format_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "% g", value);
    return widen_exponent(text);
}

std::string widen_exponent(std::string text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos) return text;
    // This skips the exponent letter and its sign: "1e+06" has two digits after them, so one '0'
    // is inserted.
    const std::size_t digits = e + 2;
    if (text.size() - digits < 3) text.insert(digits, 3 - (text.size() - digits), '0');
    return text;
}

}  // namespace kova
