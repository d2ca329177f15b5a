// READ and RESTORE: the DATA items stay in the CodeBlock, chained group by group, and
// READ evaluates them one after another.
#include "expressions/evaluator.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "expressions/variable_reference.h"
#include "interpreter/error_trapping.h"
#include "interpreter/interpreter_runtime.h"

namespace kova {
namespace {

// A damaged chain may loop: after this many links the items count as used up.
constexpr int kMaxLinks = 0x10000;

// The offset of the next item, following link records; nothing when the chain has ended.
std::optional<std::uint16_t> next_item(const InterpreterRuntime& rt) {
    const CodeBlock& code = rt.program.Code;
    std::uint16_t at = rt.program.DataPointer;
    for (int links = 0; code.byte(at) == 0; ++links) {
        const std::uint16_t link = code.word(at + 1u);
        if (link == 0 || links == kMaxLinks) return std::nullopt;
        at = link;
    }
    return at;
}

void store_item(InterpreterRuntime& rt, VariableTarget target) {
    if (target.type != TYPE_STRING) {
        store_number(rt, target.type, target.offset, number_result(rt));
        return;
    }
    StringTemporary item = take_string_result(rt);
    ReleaseString(rt, load_descriptor(rt, target.offset).id);
    const std::uint16_t id = MakeString(rt, item.bytes());
    store_descriptor(rt, target.offset, {id, item.length});
}

}  // namespace

void op_read(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    ++loop.ProgramCounter;
    const VariableTarget target = read_variable_reference(rt);
    const std::uint32_t behind_reference = loop.ProgramCounter;

    const std::optional<std::uint16_t> item = next_item(rt);
    if (!item) {
        raise_error(rt, errors::OutOfData);
        return;
    }
    rt.program.DataPointer = static_cast<std::uint16_t>(Evaluate(rt, *item) + 1);
    loop.ProgramCounter = behind_reference;
    store_item(rt, target);
}

void op_restore(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const std::uint16_t target = rt.program.Code.word(loop.ProgramCounter + 1);
    rt.program.DataPointer = target != 0 ? target : rt.program.DataStart;
    loop.ProgramCounter += 3;
}

}  // namespace kova
