/*
 * Translates between the byte codes of a program image and their text words: type codes to type
 * names and back, operator bytes to operator text and back, and opcode and function names to their
 * table rows. Each lookup scans a small fixed table, and an unknown input gives nullopt, except
 * operator_text, which falls back to a hex form.
 */
#include "tools/kasm/names.h"

#include <array>
#include <cstdio>

#include "expressions/operator_list.h"
#include "runtime/function_list.h"

namespace kasm {
namespace {

constexpr std::array<std::string_view, 5> kTypeNames = {"int", "long", "single", "double",
                                                        "string"};

}  // namespace

std::optional<std::string_view> type_name(std::uint8_t type_code) {
    // Type codes start at 1, so 0 and anything above 5 have no name; code 4 reads index 3,
    // "double".
    if (type_code < 1 || type_code > kTypeNames.size()) return std::nullopt;
    return kTypeNames[type_code - 1];
}

std::optional<std::uint8_t> type_code(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        // Returns the index plus one, so type_code(type_name(c)) gives c back.
        if (kTypeNames[i] == name) return static_cast<std::uint8_t>(i + 1);
    }
    return std::nullopt;
}

std::string operator_text(std::uint8_t byte) {
    if (const kova::OperatorInfo* info = kova::find_operator(byte)) return std::string(info->text);
    return "op(" + hex_text(byte, 2) + ")";
}

std::string hex_text(std::uint64_t value, int digits) {
    char text[24];
    // The width is a minimum, so hex_text(10, 4) gives "0x000A" and a wider value keeps all its
    // digits.
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::optional<std::uint8_t> operator_byte(std::string_view text) {
    for (const kova::OperatorInfo& info : kova::kOperators) {
        if (info.text == text) return info.byte;
    }
    return std::nullopt;
}

const kova::OpcodeInfo* find_opcode_named(std::string_view name) {
    return kova::row_named(kova::kOpcodes, name);
}

std::optional<std::uint8_t> function_named(std::string_view name) {
    if (const kova::FunctionInfo* row = kova::row_named(kova::kFunctions, name)) return row->code;
    return std::nullopt;
}

}  // namespace kasm
