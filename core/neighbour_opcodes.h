// The opcodes that handlers look for, or write, beside their own: a statement repeated
// in one group, the comma after a PRINT item, the END left behind by a failed RESUME, the
// statement header whose line a trace shows; and the statements the run loop runs from
// their decoded form.
// The opcode list checks each number against its row.
#pragma once

#include <cstdint>

namespace kova::neighbour {

inline constexpr std::uint8_t OP_STATEMENT = 1;
inline constexpr std::uint8_t OP_INCREMENT = 34;
inline constexpr std::uint8_t OP_ZERO_FILL = 46;
inline constexpr std::uint8_t OP_GOTO = 71;
inline constexpr std::uint8_t OP_LET = 76;
inline constexpr std::uint8_t OP_PRINT_ITEM = 80;
inline constexpr std::uint8_t OP_END = 81;
inline constexpr std::uint8_t OP_RETURN = 82;
inline constexpr std::uint8_t OP_GOSUB = 83;
inline constexpr std::uint8_t OP_JUMP_IF_FALSE = 87;
inline constexpr std::uint8_t OP_LET_ELEMENT = 108;
inline constexpr std::uint8_t OP_FUNCTION = 251;
inline constexpr std::uint8_t OP_PRINT_COMMA = 84;
inline constexpr std::uint8_t OP_RELEASE_STRINGS = 95;
inline constexpr std::uint8_t OP_FREE_STRINGS = 126;
inline constexpr std::uint8_t OP_LINE_INPUT_FILE = 38;
inline constexpr std::uint8_t OP_PRINT_FILE_END = 110;
inline constexpr std::uint8_t OP_PRINT_FILE = 112;
inline constexpr std::uint8_t OP_INPUT_FILE = 120;
// The statements of a user function's body, by the byte after OP_FUNCTION.
inline constexpr std::uint8_t FUNCTION_BIND_PARAMETER = 1;
inline constexpr std::uint8_t FUNCTION_RESULT = 2;
inline constexpr std::uint8_t FUNCTION_RETURN = 3;
inline constexpr std::uint8_t FUNCTION_RESULT_TOO = 4;
inline constexpr std::uint8_t FUNCTION_NOTHING = 5;
// Marker bytes inside a statement's operands.
inline constexpr std::uint8_t FIELD_MARKER = 33;
inline constexpr std::uint8_t PRINT_FILE_COMMA = 116;

}  // namespace kova::neighbour
