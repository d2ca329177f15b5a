// The operand layouts of kova::kOpcodes, parsed once into trees that the assembler and the
// disassembler both walk.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/opcode_list.h"

namespace kasm {

struct Operand;
using OperandList = std::vector<Operand>;

struct SwitchCase {
    std::uint8_t selector = 0;
    OperandList operands;
};

struct Operand {
    enum class Kind {
        kByte,
        kWord,
        kJump,
        kExpression,
        kTyped,
        kVariable,
        kArray,
        kJumpList,
        kGroups,
        kSwitch
    };
    Kind kind = Kind::kByte;
    char repeat = 0;                // kGroups: '*', '+' or '?'
    std::uint8_t marker = 0;        // kGroups: the byte that leads each group
    OperandList group;              // kGroups: the operands of one group
    std::vector<SwitchCase> cases;  // kSwitch
};

// The operands of an opcode row. A malformed layout string throws std::logic_error.
const OperandList& operand_layout(const kova::OpcodeInfo& info);

}  // namespace kasm
