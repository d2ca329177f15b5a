// The words of the text form for the bytes of a ProgramImage, shared by both directions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/opcode_list.h"

namespace kasm {

inline constexpr std::uint8_t kStatementOpcode = kova::opcode("OP_STATEMENT");
inline constexpr std::uint8_t kGotoOpcode = kova::opcode("OP_GOTO");

// TypeCodes 1 to 5 are int, long, single, double and string.
std::optional<std::string_view> type_name(std::uint8_t type_code);
std::optional<std::uint8_t> type_code(std::string_view name);

// The text of an operator byte: its character, "<=", ">=", "neg" or "op(0xNN)".
std::string operator_text(std::uint8_t byte);
// The byte of a punctuation operator or "neg"; nullopt for anything else.
std::optional<std::uint8_t> operator_byte(std::string_view text);

// "0x" and `digits` upper-case hex digits.
std::string hex_text(std::uint64_t value, int digits);

const kova::OpcodeInfo* find_opcode_named(std::string_view name);
std::optional<std::uint8_t> function_named(std::string_view name);

}  // namespace kasm
