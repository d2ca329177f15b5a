// Numbers written as text: the printf conversion "% g" with an exponent of at least
// three digits (" 1e+006", "-0.25").
#pragma once

#include <string>

namespace kova {

std::string format_number(double value);
// A printf result with its exponent widened to at least three digits, as the old
// library wrote it: 1.5E+03 becomes 1.5E+003.
std::string widen_exponent(std::string text);

}  // namespace kova
