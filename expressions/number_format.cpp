#include "expressions/number_format.h"

#include <cstdio>

namespace kova {

std::string format_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "% g", value);
    std::string result(text);
    // The exponent has at least three digits: e+06 becomes e+006.
    const std::size_t e = result.find('e');
    if (e == std::string::npos) return result;
    const std::size_t digits = e + 2;
    if (result.size() - digits < 3) result.insert(digits, 3 - (result.size() - digits), '0');
    return result;
}

}  // namespace kova
