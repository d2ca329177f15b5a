// SWAP and the release of runs of string variables, which the compiler emits among the
// control-flow statements.
#include <array>

#include "core/neighbour_opcodes.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "expressions/variable_reference.h"
#include "interpreter/interpreter_runtime.h"

namespace kova {
namespace {

// The byte that, right after the SWAP opcode, marks two array-element operands; any other value
// there is the TypeCode of two simple variables.
constexpr std::uint8_t kArrayElement = 6;

void swap_bytes(InterpreterRuntime& rt, std::uint16_t first, std::uint16_t second,
                std::uint16_t size) {
    // A size of 0 (a TypeCode with no element size) or a range running past the VariableBlock
    // leaves both variables as they were.
    if (size == 0 || !variable_bytes_exist(rt, first, size) ||
        !variable_bytes_exist(rt, second, size)) {
        return;
    }
    std::vector<std::uint8_t>& block = rt.program.VariableBlock;
    std::swap_ranges(block.begin() + first, block.begin() + first + size, block.begin() + second);
}

}  // namespace

void op_swap(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    ++loop.ProgramCounter;
    if (code.byte(loop.ProgramCounter) == kArrayElement) {
        // Both are elements; the second one's TypeCode decides.
        const VariableTarget first = read_variable_reference(rt);
        // Steps over the one byte between the two element references.
        ++loop.ProgramCounter;
        const VariableTarget second = read_element_reference(rt);
        swap_bytes(rt, first.offset, second.offset, element_size(second.type));
        return;
    }
    // Both are simple variables; the first one's TypeCode decides.
    const std::uint8_t type = code.byte(loop.ProgramCounter);
    // Layout from the TypeCode byte at p: first offset at p+1, one byte at p+3 not read here,
    // second offset at p+4, so the ProgramCounter ends at p+6.
    const std::uint16_t first = code.word(loop.ProgramCounter + 1);
    const std::uint16_t second = code.word(loop.ProgramCounter + 4);
    loop.ProgramCounter += 6;
    swap_bytes(rt, first, second, element_size(type));
}

void op_free_strings(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    // Consumes a whole run of consecutive OP_FREE_STRINGS statements in one dispatch; on entry the
    // ProgramCounter must be on the opcode itself, or nothing happens.
    while (code.byte(loop.ProgramCounter) == neighbour::OP_FREE_STRINGS) {
        const std::uint16_t first = code.word(loop.ProgramCounter + 1);
        const std::uint16_t count = code.word(loop.ProgramCounter + 3);
        loop.ProgramCounter += 5;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Each string variable takes 4 bytes: first 100 and count 3 release 100, 104 and 108;
            // the release stops at the first slot that lies past the block.
            const auto offset = static_cast<std::uint16_t>(first + 4 * i);
            if (!variable_bytes_exist(rt, offset, 4)) break;
            release_string_variable(rt, offset);
        }
        CompactPool(rt, Compaction::Forced);
    }
}

}  // namespace kova
