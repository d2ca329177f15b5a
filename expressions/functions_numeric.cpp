// The mathematical functions: each replaces its one numeric argument.
#include <cmath>
#include <cstdlib>

#include "expressions/conversions.h"
#include "expressions/expression_runtime.h"
#include "expressions/function_arguments.h"
#include "expressions/handlers.h"

namespace kova {
namespace {

// Count 1 lets give_number overwrite the single argument where it lies, so each of these functions
// leaves the ValueStack as high as it found it; on an empty stack the result is pushed.
template <typename Rule>
void replace_argument(ExpressionRuntime& rt, Rule rule) {
    give_number(rt, 1, rule(number_argument(rt, 1, 0)));
}

}  // namespace

// clang-format off
void fn_sin(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::sin(x); }); }
void fn_cos(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::cos(x); }); }
void fn_tan(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::tan(x); }); }
void fn_abs(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::fabs(x); }); }
void fn_atn(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::atan(x); }); }
void fn_int(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::floor(x); }); }
void fn_ceil(ExpressionRuntime& rt)  { replace_argument(rt, [](double x) { return std::ceil(x); }); }
void fn_exp(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::exp(x); }); }
void fn_log(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::log(x); }); }
void fn_log10(ExpressionRuntime& rt) { replace_argument(rt, [](double x) { return std::log10(x); }); }
void fn_sqr(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return std::sqrt(x); }); }
// FIX goes through to_integer, the conversion the byte and count functions use, whereas INT
// floors: INT(-2.5) is -3.
void fn_fix(ExpressionRuntime& rt)   { replace_argument(rt, [](double x) { return double(to_integer(x)); }); }
void fn_sgn(ExpressionRuntime& rt) {
    replace_argument(rt, [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; });
}
void fn_low_word(ExpressionRuntime& rt) {
    // Keeps the low 16 bits of the truncated value: 65537 gives 1.
    replace_argument(rt, [](double x) { return double(low_bits_of_truncated(x) & 0xFFFF); });
}
void fn_high_word(ExpressionRuntime& rt) {
    // Keeps the bits above the low 16: 65537 gives 1.
    replace_argument(rt, [](double x) { return double(low_bits_of_truncated(x) >> 16); });
}
// clang-format on

void fn_rnd(ExpressionRuntime& rt) {
    // Six decimal digits read back as a fraction.
    char text[8] = ".";
    // Each of the six digits is next() % 10 after the leading '.', so ".482913" reads 0.482913;
    // every result lies between 0 and 0.999999 in steps of 0.000001.
    for (int i = 1; i <= 6; ++i) {
        text[i] = static_cast<char>('0' + rt.functions.Random.next() % 10);
    }
    // The argument is overwritten without its value being read.
    give_number(rt, 1, std::strtod(text, nullptr));
}

}  // namespace kova
