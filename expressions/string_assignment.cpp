// Stores into the existing width of a string variable: the justified store and the
// replacement of characters inside it. Neither changes the variable's length.
#include <algorithm>
#include <vector>

#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "expressions/expression_runtime.h"
#include "expressions/handlers.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"
#include "expressions/variable_reference.h"

namespace kova {
namespace {

enum Justify : std::uint8_t { LEFT = 1, RIGHT = 2 };

// The variable's present bytes, as many as its length says.
std::vector<std::uint8_t> working_copy(ExpressionRuntime& rt, StringDescriptor descriptor) {
    const StringTemporary copy = FetchString(rt, descriptor.id, descriptor.length);
    std::vector<std::uint8_t> bytes(descriptor.length, 0);
    std::ranges::copy(copy.bytes(), bytes.begin());
    return bytes;
}

void justify(std::vector<std::uint8_t>& width, std::span<const std::uint8_t> value,
             std::uint8_t mode) {
    if (value.size() >= width.size()) {
        // Cut on the right in both modes.
        std::copy_n(value.begin(), width.size(), width.begin());
        return;
    }
    const std::size_t padding = width.size() - value.size();
    if (mode == LEFT) {
        std::ranges::copy(value, width.begin());
        std::fill(width.begin() + static_cast<std::ptrdiff_t>(value.size()), width.end(), ' ');
    } else if (mode == RIGHT) {
        std::fill_n(width.begin(), padding, ' ');
        std::ranges::copy(value, width.begin() + static_cast<std::ptrdiff_t>(padding));
    }
}

}  // namespace

void op_lset_rset(ExpressionRuntime& rt) {
    RunLoopState& loop = rt.loop;
    const std::uint8_t mode = rt.program.Code.byte(loop.ProgramCounter + 1);
    loop.ProgramCounter += 2;
    const VariableTarget target = read_variable_reference(rt);
    evaluate_operand(rt);
    const StringTemporary value = take_string_result(rt);
    if (target.type != TYPE_STRING) return;
    const StringDescriptor descriptor = load_descriptor(rt, target.offset);
    // An empty variable has no width to fill.
    if (descriptor.id == 0) return;
    std::vector<std::uint8_t> width = working_copy(rt, descriptor);
    justify(width, value.bytes(), mode);
    store_string(rt, target.offset, width);
}

void op_mid_assign(ExpressionRuntime& rt) {
    EvaluatorState& ev = rt.evaluator;
    ++rt.loop.ProgramCounter;
    evaluate_operand(rt);
    StringTemporary target = take_string_result(rt);
    // The target expression named the variable; later evaluations may push others.
    const std::uint16_t variable = ev.LastStringVariable;
    evaluate_operand(rt);
    const auto start = static_cast<std::uint16_t>(to_integer(number_result(rt) - 1));
    evaluate_operand(rt);
    std::int32_t count = to_integer(number_result(rt));
    evaluate_operand(rt);
    const StringTemporary replacement = take_string_result(rt);
    const std::span<const std::uint8_t> with = replacement.bytes();
    const std::span<std::uint8_t> text = target.bytes();
    // A start below 1 counts as beyond the end.
    if (!target.has_block() || start > text.size()) return;
    if (count == 0) count = static_cast<std::int32_t>(with.size());
    // Never more characters than the replacement has or the target holds.
    const std::size_t room = text.size() - start;
    const std::size_t copied =
        std::min({static_cast<std::size_t>(std::max(count, 0)), room, with.size()});
    std::copy_n(with.begin(), copied, text.begin() + start);
    store_string(rt, variable, text);
}

}  // namespace kova
