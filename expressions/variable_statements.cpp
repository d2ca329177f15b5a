// Statements that reset ranges of variables.
#include <cstring>

#include "core/neighbour_opcodes.h"
#include "expressions/expression_runtime.h"
#include "expressions/handlers.h"
#include "expressions/variable_block.h"

namespace kova {

// One call runs every consecutive zero-fill instruction and stops at the first other opcode. Each
// instruction is five bytes: the opcode, an offset word and a byte-count word. A count of 0 writes
// nothing.
void op_zero_fill(ExpressionRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    while (code.byte(loop.ProgramCounter) == neighbour::OP_ZERO_FILL) {
        const std::uint16_t offset = code.word(loop.ProgramCounter + 1);
        const std::uint16_t count = code.word(loop.ProgramCounter + 3);
        loop.ProgramCounter += 5;
        // Strings are not released: a zeroed descriptor leaves its string in the pool.
        if (count > 0 && variable_bytes_exist(rt, offset, count)) {
            std::memset(rt.program.VariableBlock.data() + offset, 0, count);
        }
    }
}

// One call runs each consecutive three-byte release instruction (opcode and offset). Each one
// frees the variable's pool string and empties its descriptor, unlike a zero fill.
void op_release_strings(ExpressionRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    while (code.byte(loop.ProgramCounter) == neighbour::OP_RELEASE_STRINGS) {
        const std::uint16_t offset = code.word(loop.ProgramCounter + 1);
        loop.ProgramCounter += 3;
        release_string_variable(rt, offset);
    }
}

}  // namespace kova
