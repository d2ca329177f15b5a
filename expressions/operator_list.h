// The one list of operator bytes of the expression code. The evaluator's arithmetic and
// comparisons and the spellings kasm reads and writes are all derived from it.
#pragma once

#include <array>
#include <cmath>
#include <compare>
#include <cstdint>
#include <string_view>

#include "core/code_space.h"
#include "expressions/conversions.h"

namespace kova {

enum class OperatorKind : std::uint8_t {
    Arithmetic,  // numbers only; '+' also joins strings
    Logical,     // bitwise on the low 16 bits of the truncated numbers
    Comparison,  // numbers or strings; -1 for true, 0 for false
    Unary,       // the top value alone
};

struct OperatorInfo {
    std::uint8_t byte;
    std::string_view text;  // as kasm spells it
    OperatorKind kind;
    double (*numeric)(double a, double b);  // unary operators ignore b
    // Comparisons only: the truth for the order of the right operand against the left.
    bool (*ordered)(std::strong_ordering order);
    std::string_view effect;
};

namespace operators {
constexpr double truth(bool value) {
    return value ? -1.0 : 0.0;
}
// Logical operators see the low 16 bits of the truncated value as a signed integer.
inline int bits(double value) {
    return to_integer(value);
}
constexpr double logical(int value) {
    return static_cast<std::int16_t>(value);
}
// The remainder as fmod gives it, 0 for a divisor 0. Whole operands, the usual case, take
// the integer remainder, which is exact for them and far quicker; its zero keeps the
// dividend's sign, as fmod's does.
[[gnu::always_inline]] inline double remainder(double a, double b) {
    if (b == 0.0) return 0.0;
    constexpr double kWhole = 9007199254740992.0;  // 2^53: every integer below is a double
    if (std::fabs(a) < kWhole && std::fabs(b) < kWhole) {
        const auto x = static_cast<std::int64_t>(a);
        const auto y = static_cast<std::int64_t>(b);
        if (static_cast<double>(x) == a && static_cast<double>(y) == b) {
            const auto rest = static_cast<double>(x % y);
            return rest == 0.0 ? std::copysign(0.0, a) : rest;
        }
    }
    return std::fmod(a, b);
}
}  // namespace operators

// clang-format off
inline constexpr OperatorInfo kOperators[] = {
    {'+',  "+",   OperatorKind::Arithmetic, [](double a, double b) { return a + b; }, nullptr, "sum, or the two strings joined"},
    {'-',  "-",   OperatorKind::Arithmetic, [](double a, double b) { return a - b; }, nullptr, "difference"},
    {'*',  "*",   OperatorKind::Arithmetic, [](double a, double b) { return a * b; }, nullptr, "product"},
    {'/',  "/",   OperatorKind::Arithmetic, [](double a, double b) { return a / b; }, nullptr, "quotient; a divisor 0 is an error"},
    {'^',  "^",   OperatorKind::Arithmetic, [](double a, double b) { return std::pow(a, b); }, nullptr, "power"},
    {'%',  "%",   OperatorKind::Arithmetic, [](double a, double b) { return operators::remainder(a, b); }, nullptr, "remainder; 0 for a divisor 0"},
    {'&',  "&",   OperatorKind::Logical,    [](double a, double b) { return operators::logical(operators::bits(a) & operators::bits(b)); }, nullptr, "AND"},
    {'|',  "|",   OperatorKind::Logical,    [](double a, double b) { return operators::logical(operators::bits(a) | operators::bits(b)); }, nullptr, "OR"},
    {'\\', "\\",  OperatorKind::Logical,    [](double a, double b) { return operators::logical(operators::bits(a) ^ operators::bits(b)); }, nullptr, "XOR"},
    {'?',  "?",   OperatorKind::Logical,    [](double a, double b) { return operators::logical(~(operators::bits(a) ^ operators::bits(b))); }, nullptr, "EQV"},
    {'$',  "$",   OperatorKind::Logical,    [](double a, double b) { return operators::logical(~operators::bits(a) | operators::bits(b)); }, nullptr, "IMP"},
    {'<',  "<",   OperatorKind::Comparison, [](double a, double b) { return operators::truth(a < b); },  [](std::strong_ordering o) { return o < 0; },  "less than"},
    {'>',  ">",   OperatorKind::Comparison, [](double a, double b) { return operators::truth(a > b); },  [](std::strong_ordering o) { return o > 0; },  "greater than"},
    {'=',  "=",   OperatorKind::Comparison, [](double a, double b) { return operators::truth(a == b); }, [](std::strong_ordering o) { return o == 0; }, "equal"},
    {'#',  "#",   OperatorKind::Comparison, [](double a, double b) { return operators::truth(a != b); }, [](std::strong_ordering o) { return o != 0; }, "not equal"},
    {'L',  "<=",  OperatorKind::Comparison, [](double a, double b) { return operators::truth(a <= b); }, [](std::strong_ordering o) { return o <= 0; }, "less or equal"},
    {'G',  ">=",  OperatorKind::Comparison, [](double a, double b) { return operators::truth(a >= b); }, [](std::strong_ordering o) { return o >= 0; }, "greater or equal"},
    {'!',  "!",   OperatorKind::Unary,      [](double a, double) { return operators::logical(~operators::bits(a)); }, nullptr, "NOT"},
    {'n',  "neg", OperatorKind::Unary,      [](double a, double) { return -a; }, nullptr, "negation"},
};
// clang-format on

static_assert(each_number_once(kOperators, [](const OperatorInfo& row) { return row.byte; }),
              "an operator byte appears twice in the list");

constexpr std::array<const OperatorInfo*, 256> make_operator_table() {
    std::array<const OperatorInfo*, 256> table{};
    for (const OperatorInfo& info : kOperators)
        table[info.byte] = &info;
    return table;
}
inline constexpr std::array<const OperatorInfo*, 256> kOperatorTable = make_operator_table();

// The row of an operator byte, or nullptr for a byte that is no operator.
constexpr const OperatorInfo* find_operator(std::uint8_t byte) {
    return kOperatorTable[byte];
}

}  // namespace kova
