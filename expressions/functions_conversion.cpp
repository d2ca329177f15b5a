// Conversions between numbers, text and the bytes of stored numbers.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "expressions/conversions.h"
#include "expressions/expression_runtime.h"
#include "expressions/function_arguments.h"
#include "expressions/handlers.h"
#include "expressions/number_format.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

// The number's text replaces the number.
void give_text(ExpressionRuntime& rt, std::string_view text) {
    // The number is taken off the ValueStack before the text is pushed, so no numeric argument
    // stays under the string result.
    drop_numbers(rt, 1);
    give_string(rt, MakeTemporary(text));
}

void give_word_in(ExpressionRuntime& rt, const char* format) {
    // Eight bytes fit the widest text of a 16-bit value, octal 177777, and its terminator; 300
    // gives "12C" and "454".
    char text[8];
    std::snprintf(text, sizeof text, format,
                  static_cast<unsigned>(low_bits_of_truncated(number_argument(rt, 1, 0)) & 0xFFFF));
    give_text(rt, text);
}

// The bytes of a stored number replace the number.
template <typename Stored>
void give_bytes_of(ExpressionRuntime& rt, Stored value) {
    // The value's sizeof bytes, in the machine's memory order, become the string.
    std::uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    drop_numbers(rt, 1);
    give_bytes(rt, bytes);
}

// The number stored in the first bytes of the string; bytes past its end count as 0.
template <typename Stored>
void give_number_in(ExpressionRuntime& rt) {
    // The zero-filled buffer pads a short string and only the first sizeof bytes of a long one are
    // read: CVI of the one-byte string "A" gives 65 on a little-endian machine.
    std::uint8_t bytes[sizeof(Stored)] = {};
    const std::span<const std::uint8_t> s = string_argument(rt, 1, 0).bytes();
    std::copy_n(s.begin(), std::min(s.size(), sizeof bytes), bytes);
    Stored value;
    std::memcpy(&value, bytes, sizeof value);
    // The string goes first; count 0 then pushes the number, since no numeric argument was taken.
    drop_strings(rt, 1);
    give_number(rt, 0, static_cast<double>(value));
}

}  // namespace

// Copies the longest accepted prefix into a plain text for strtod: leading white space, a sign,
// digits, a fraction, and an exponent whose letter E, e, D or d becomes 'e'. " -1.5D3xyz" becomes
// "-1.5e3" and reads -1500; text with no number gives an empty copy and 0.
double read_number(std::span<const std::uint8_t> text) {
    std::string number;
    std::size_t i = 0;
    // Reads past the end yield 0, which stops every loop without going beyond the span.
    const auto at = [&](std::size_t k) { return k < text.size() ? text[k] : 0; };
    const auto digits = [&] {
        while (std::isdigit(at(i)))
            number += static_cast<char>(text[i++]);
    };
    while (std::isspace(at(i)))
        ++i;
    if (at(i) == '+' || at(i) == '-') number += static_cast<char>(text[i++]);
    digits();
    if (at(i) == '.') {
        number += '.';
        ++i;
        digits();
    }
    // strchr also matches the terminator of "EeDd", so a 0 byte has to be ruled out separately.
    if (std::strchr("EeDd", at(i)) && at(i) != 0) {
        std::size_t after = i + 1;
        if (at(after) == '+' || at(after) == '-') ++after;
        // The exponent letter counts only when a digit follows it, after an optional sign: "12E"
        // and "12E+" both read as 12.
        if (std::isdigit(at(after))) {
            number += 'e';
            number.append(text.begin() + i + 1, text.begin() + after);
            i = after;
            digits();
        }
    }
    return std::strtod(number.c_str(), nullptr);
}

void fn_str(ExpressionRuntime& rt) {
    give_text(rt, format_number(number_argument(rt, 1, 0)));
}
void fn_hex(ExpressionRuntime& rt) {
    give_word_in(rt, "%X");
}
void fn_oct(ExpressionRuntime& rt) {
    give_word_in(rt, "%o");
}

void fn_val(ExpressionRuntime& rt) {
    const double value = read_number(string_argument(rt, 1, 0).bytes());
    drop_strings(rt, 1);
    give_number(rt, 0, value);
}

void fn_cvi(ExpressionRuntime& rt) {
    give_number_in<std::int16_t>(rt);
}
void fn_cvl(ExpressionRuntime& rt) {
    give_number_in<std::int32_t>(rt);
}
void fn_cvs(ExpressionRuntime& rt) {
    give_number_in<float>(rt);
}
void fn_cvd(ExpressionRuntime& rt) {
    give_number_in<double>(rt);
}

void fn_mki(ExpressionRuntime& rt) {
    give_bytes_of(rt, to_integer(number_argument(rt, 1, 0)));
}
void fn_mkl(ExpressionRuntime& rt) {
    give_bytes_of(rt, to_long(number_argument(rt, 1, 0)));
}
void fn_mks(ExpressionRuntime& rt) {
    const double x = number_argument(rt, 1, 0);
    // When to_single gives no value, an infinity with the sign of x is stored in its place.
    give_bytes_of(rt, to_single(x).value_or(std::copysign(HUGE_VALF, static_cast<float>(x))));
}
void fn_mkd(ExpressionRuntime& rt) {
    give_bytes_of(rt, number_argument(rt, 1, 0));
}

void fn_bin(ExpressionRuntime& rt) {
    FunctionState& state = rt.functions;
    // A mode above 1 packs the two digit bytes as one * 255 + zero: 12543 gives 12543 / 255 =
    // 49.19, so one is 49 ('1') and zero is 12543 - 12495 = 48 ('0'). Both are kept in
    // FunctionState for later calls, and the call itself then runs as mode 0.
    double mode = number_argument(rt, 2, 1);
    if (mode > 1) {
        const double one = std::trunc(mode / 255);
        state.BinaryOne = static_cast<std::uint8_t>(to_integer(one));
        state.BinaryZero = static_cast<std::uint8_t>(to_integer(mode - 255 * one));
        mode = 0;
    }
    const std::uint16_t bits = low_bits_of_truncated(number_argument(rt, 2, 0)) & 0xFFFF;
    // Mode 0 writes the low 8 bits, any other mode the low 16: 5 with mode 0 gives "00000101".
    const int width = mode == 0 ? 8 : 16;
    std::string digits;
    for (int bit = width - 1; bit >= 0; --bit) {
        digits += static_cast<char>((bits >> bit) & 1 ? state.BinaryOne : state.BinaryZero);
    }
    drop_numbers(rt, 2);
    give_string(rt, MakeTemporary(std::string_view(digits)));
}

void fn_bin_value(ExpressionRuntime& rt) {
    const std::span<const std::uint8_t> digits = string_argument(rt, 1, 0).bytes();
    std::uint16_t value = 0;
    // At most the last 16 characters are read, the rightmost being bit 0; any character other than
    // '1' counts as a 0 bit.
    for (std::size_t k = 0; k < std::min<std::size_t>(digits.size(), 16); ++k) {
        if (digits[digits.size() - 1 - k] == '1') value |= static_cast<std::uint16_t>(1u << k);
    }
    double result = value;
    // The signed reading needs a leading '1' and the numeric argument equal to 1: "110" gives 6 -
    // 8 = -2, and sixteen '1's give 65535 - 0, which the int16 cast turns into -1.
    if (!digits.empty() && digits[0] == '1' && number_argument(rt, 1, 0) == 1) {
        // The two's complement reading of the digits, kept to 16 bits.
        const std::uint32_t weight = digits.size() < 16 ? 1u << digits.size() : 0;
        result = static_cast<std::int16_t>(value - weight);
    }
    drop_strings(rt, 1);
    // Count 1 makes the result overwrite the numeric flag argument.
    give_number(rt, 1, result);
}

}  // namespace kova
