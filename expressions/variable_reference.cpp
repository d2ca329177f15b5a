/*
 * Decodes the VariableReference at the ProgramCounter and writes an evaluation result into it. A
 * plain reference is three bytes: a TypeCode and a 16-bit offset. A leading 6 instead introduces
 * an array element, whose subscript expression is evaluated before the array description is read
 * and turned into an element offset. store_result chooses string or numeric storing by the
 * target's TypeCode.
 */
#include "expressions/variable_reference.h"

#include "expressions/element_index.h"
#include "expressions/evaluator.h"
#include "expressions/expression_runtime.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

constexpr std::uint8_t kArrayElement = 6;

}  // namespace

VariableTarget read_variable_reference(ExpressionRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    const std::uint8_t type = code.byte(loop.ProgramCounter);
    if (type == kArrayElement) {
        ++loop.ProgramCounter;
        return read_element_reference(rt);
    }
    const VariableTarget target{type, code.word(loop.ProgramCounter + 1)};
    // One TypeCode byte plus one offset word, so a reference at 40 leaves the ProgramCounter at
    // 43.
    loop.ProgramCounter += 3;
    return target;
}

VariableTarget read_element_reference(ExpressionRuntime& rt) {
    // The subscript expression is evaluated first, because element_index reads its values from the
    // ValueStack and the array description is read from where the ProgramCounter then stands.
    evaluate_operand(rt);
    RunLoopState& loop = rt.loop;
    const CodeBlock& code = rt.program.Code;
    const ArrayReference array = read_array_reference(code, loop.ProgramCounter);
    const std::uint16_t index =
        element_index(rt.evaluator.ValueStack, code, array, SubscriptForm::Statement);
    // The +1 skips the single byte that follows the dimension words.
    loop.ProgramCounter = array.end() + 1;
    return {array.type, element_offset(array, index)};
}

void store_result(ExpressionRuntime& rt, VariableTarget target) {
    if (target.type == TYPE_STRING) {
        // Taking the temporary removes it from the StringStack, and its bytes are then copied into
        // the variable's own pool string.
        const StringTemporary value = take_string_result(rt);
        store_string(rt, target.offset, value.bytes());
    } else {
        store_number(rt, target.type, target.offset, number_result(rt));
    }
}

}  // namespace kova
