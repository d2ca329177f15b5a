// The string functions. A string result made from the string argument is edited in its
// slot; a new one is pushed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "expressions/conversions.h"
#include "expressions/expression_runtime.h"
#include "expressions/function_arguments.h"
#include "expressions/handlers.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

// The largest length a uint16_t length field can hold.
constexpr std::size_t kMaxLength = 0xFFFF;

// The string in the slot becomes its first `length` bytes.
void shorten(StringTemporary& s, std::size_t length) {
    // The length always changes; a block, when there is one, is cut to length + 1 bytes and ends
    // with a 0 byte, so the text stays 0-terminated.
    s.length = static_cast<std::uint16_t>(length);
    if (!s.has_block()) return;
    s.block.resize(length + 1);
    s.block[length] = 0;
}

// The bytes up to the first 0 byte, where the C texts end.
std::span<std::uint8_t> up_to_zero(std::span<std::uint8_t> bytes) {
    // An empty span returns as it is before memchr is handed its data pointer.
    if (bytes.empty()) return bytes;
    const void* zero = std::memchr(bytes.data(), 0, bytes.size());
    // "AB", a 0 byte, then "C" gives "AB".
    return zero ? bytes.first(static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) -
                                                       bytes.data()))
                : bytes;
}

// A damaged expression may name a string that was never pushed: nothing to edit then.
template <typename Edit>
void edit_in_place(ExpressionRuntime& rt, Edit edit) {
    // Only the top string is edited; callers drop their numeric arguments beforehand, so an empty
    // StringStack costs the result but not the numbers.
    if (!rt.evaluator.StringStack.empty()) edit(string_argument(rt, 1, 0));
}

// Pushes a new string of `count` copies of `fill`; a count beyond a string's length
// leaves the arguments and raises "Out Of String Space".
void give_filled(ExpressionRuntime& rt, std::uint16_t numbers, double count, std::uint8_t fill) {
    // The count is truncated and held at 0 or above: -3 gives an empty string, 2.7 gives 2 copies,
    // and 70000 raises the error.
    const double whole = std::max(0.0, std::trunc(count));
    if (!(whole <= kMaxLength)) {
        raise_error(rt, errors::OutOfStringSpace);
        // Even on the error an empty string is pushed, so the expression still finds a string
        // result; the numeric arguments stay.
        give_string(rt, StringTemporary{});
        return;
    }
    const auto length = static_cast<std::size_t>(whole);
    // The block gets length + 1 fill bytes, and the last one becomes the 0 terminator.
    StringTemporary filled{ByteBlock(length + 1, fill), static_cast<std::uint16_t>(length)};
    filled.block[length] = 0;
    drop_numbers(rt, numbers);
    give_string(rt, std::move(filled));
}

std::uint16_t count_argument(const ExpressionRuntime& rt, std::uint16_t count,
                             std::uint16_t index) {
    return static_cast<std::uint16_t>(to_integer(number_argument(rt, count, index)));
}

std::uint8_t byte_of(double code) {
    return static_cast<std::uint8_t>(to_integer(code));
}

void change_letters(ExpressionRuntime& rt, char from, char to) {
    edit_in_place(rt, [&](StringTemporary& s) {
        for (std::uint8_t& c : up_to_zero(s.bytes())) {
            // Bytes in the 26-code range from `from` move by to - from: 'a' to 'z' shift by -32
            // into 'A' to 'Z'. The change stops at the first 0 byte.
            if (c >= from && c <= from + 25) c = static_cast<std::uint8_t>(c - from + to);
        }
    });
}

}  // namespace

void fn_mid(ExpressionRuntime& rt) {
    std::uint16_t count = count_argument(rt, 2, 1);
    // The 1-based start becomes a 0-based index; a count of 0 means the rest of the string.
    // MID$("HELLO", 2, 3) copies "ELL" forward to the front and shortens to 3; the forward copy
    // works in place because the destination never runs ahead of the source.
    const auto start = static_cast<std::uint16_t>(to_integer(number_argument(rt, 2, 0) - 1));
    drop_numbers(rt, 2);
    edit_in_place(rt, [&](StringTemporary& s) {
        const std::span<std::uint8_t> bytes = s.bytes();
        if (count == 0) count = static_cast<std::uint16_t>(bytes.size() - start);
        std::size_t copied = 0;
        for (; copied < count && start + copied < bytes.size(); ++copied) {
            bytes[copied] = bytes[start + copied];
        }
        shorten(s, copied);
    });
}

void fn_left(ExpressionRuntime& rt) {
    const std::uint16_t count = count_argument(rt, 1, 0);
    drop_numbers(rt, 1);
    edit_in_place(rt, [&](StringTemporary& s) {
        // A count at least as long as the string leaves it whole.
        if (count < s.bytes().size()) shorten(s, count);
    });
}

void fn_right(ExpressionRuntime& rt) {
    const std::uint16_t count = count_argument(rt, 1, 0);
    drop_numbers(rt, 1);
    edit_in_place(rt, [&](StringTemporary& s) {
        const std::span<std::uint8_t> bytes = s.bytes();
        if (count >= bytes.size()) return;
        // The last count bytes move to the front: RIGHT$("HELLO", 2) leaves "LO".
        std::copy(bytes.end() - count, bytes.end(), bytes.begin());
        shorten(s, count);
    });
}

void fn_chr(ExpressionRuntime& rt) {
    // The one-byte string is built in its new slot once the number is dropped.
    const std::uint8_t code[] = {byte_of(number_argument(rt, 1, 0))};
    drop_numbers(rt, 1);
    give_bytes(rt, code);
}

void fn_space(ExpressionRuntime& rt) {
    give_filled(rt, 1, number_argument(rt, 1, 0), ' ');
}

void fn_string(ExpressionRuntime& rt) {
    // The first number is the count and the second the fill code; give_filled drops both.
    give_filled(rt, 2, number_argument(rt, 2, 0), byte_of(number_argument(rt, 2, 1)));
}

void fn_asc(ExpressionRuntime& rt) {
    const std::span<const std::uint8_t> bytes = string_argument(rt, 1, 0).bytes();
    // An empty string gives 0.
    const double code = bytes.empty() ? 0 : bytes[0];
    drop_strings(rt, 1);
    give_number(rt, 0, code);
}

void fn_len(ExpressionRuntime& rt) {
    // The stored length counts bytes past any 0 byte, unlike the searches here that stop at one.
    const double length = string_argument(rt, 1, 0).length;
    drop_strings(rt, 1);
    give_number(rt, 0, length);
}

void fn_instr(ExpressionRuntime& rt) {
    // A start below 1 counts as 1. INSTR(3, "ABCABC", "BC") searches "CABC", finds "BC" two bytes
    // in, and returns 3 + 2 = 5; an empty sought string returns the start itself.
    const double start = std::max(1.0, std::trunc(number_argument(rt, 1, 0)));
    const std::span<std::uint8_t> searched = string_argument(rt, 2, 0).bytes();
    const std::span<std::uint8_t> sought = up_to_zero(string_argument(rt, 2, 1).bytes());
    double position = 0;
    // A start more than one past the end finds nothing.
    if (start <= searched.size() + 1.0) {
        const auto from = static_cast<std::size_t>(start) - 1;
        const std::span<std::uint8_t> text = up_to_zero(searched.subspan(from));
        const auto found = std::search(text.begin(), text.end(), sought.begin(), sought.end());
        if (found != text.end() || sought.empty()) position = start + (found - text.begin());
    }
    drop_strings(rt, 2);
    // Both strings go and the start number is overwritten by the position; 0 means not found.
    give_number(rt, 1, position);
}

void fn_lcase(ExpressionRuntime& rt) {
    change_letters(rt, 'A', 'a');
}
void fn_ucase(ExpressionRuntime& rt) {
    change_letters(rt, 'a', 'A');
}

void fn_reverse(ExpressionRuntime& rt) {
    // The whole length is reversed, bytes after a 0 byte included.
    edit_in_place(rt, [](StringTemporary& s) { std::ranges::reverse(s.bytes()); });
}

void fn_rtrim(ExpressionRuntime& rt) {
    edit_in_place(rt, [](StringTemporary& s) {
        const std::span<std::uint8_t> bytes = s.bytes();
        const auto last =
            std::find_if(bytes.rbegin(), bytes.rend(), [](auto c) { return c != ' '; });
        // rend() - last counts the bytes up to the last non-space one; a string of spaces only
        // becomes empty.
        shorten(s, static_cast<std::size_t>(bytes.rend() - last));
    });
}

void fn_ltrim(ExpressionRuntime& rt) {
    edit_in_place(rt, [](StringTemporary& s) {
        const std::span<std::uint8_t> bytes = s.bytes();
        const auto first =
            std::find_if(bytes.begin(), bytes.end(), [](auto c) { return c != ' '; });
        // The bytes from the first non-space onward move to the front, so "  AB" becomes "AB".
        const auto rest = std::copy(first, bytes.end(), bytes.begin());
        shorten(s, static_cast<std::size_t>(rest - bytes.begin()));
    });
}

void fn_environ(ExpressionRuntime& rt) {
    edit_in_place(rt, [](StringTemporary& s) {
        const std::span<std::uint8_t> name = up_to_zero(s.bytes());
        // The name ends at its first 0 byte; an unset variable gives an empty string, and either
        // way a new temporary replaces the name in its slot.
        const char* value = std::getenv(std::string(name.begin(), name.end()).c_str());
        s = MakeTemporary(std::string_view(value ? value : ""));
    });
}

}  // namespace kova
