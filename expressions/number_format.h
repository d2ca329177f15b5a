// Numbers written as text: the printf conversion "% g" with an exponent of at least
// three digits (" 1e+006", "-0.25").
#pragma once

#include <string>

namespace kova {

std::string format_number(double value);

}  // namespace kova
