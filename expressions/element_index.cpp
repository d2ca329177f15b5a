/*
 * Turns an array reference read from the code, plus the subscripts on the value stack, into a
 * 16-bit element index and then a VariableBlock offset, scaled by the element size.
 */
#include "expressions/element_index.h"

#include "expressions/conversions.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

// Converts through to_integer, then keeps only the low 16 bits, so large results wrap.
std::uint16_t wrapped(double value) {
    return static_cast<std::uint16_t>(to_integer(value));
}

}  // namespace

ArrayReference read_array_reference(const CodeBlock& code, std::uint32_t at) {
    return {code.byte(at), code.word(at + 1), code.byte(at + 3), at + 4};
}

std::uint16_t element_index(ValueStack& stack, const CodeBlock& code, const ArrayReference& array,
                            SubscriptForm form) {
    const std::uint8_t n = array.dimensions;
    // One dimension: the single subscript stays on the stack and is the index.
    if (n <= 1) return wrapped(stack.top());
    // Each dimension word is one less than its element count: W[k]=4 gives 5.
    auto elements = [&](std::uint8_t k) { return code.word(array.words + 2u * k) + 1u; };
    // Example with two dimensions, W[1]=4, S1=2 on top and S2=3 below: 2×5=10, and the final
    // addition gives 13.
    std::uint16_t index = wrapped(stack.pop() * elements(1));
    for (std::uint8_t k = 2; k < n; ++k) {
        const double subscript = stack.pop();
        const std::uint16_t sum = form == SubscriptForm::Evaluator
                                      ? static_cast<std::uint16_t>(index + wrapped(subscript))
                                      : wrapped(index + subscript);
        index = static_cast<std::uint16_t>(sum * elements(k));
    }
    return static_cast<std::uint16_t>(index + wrapped(stack.top()));
}

std::uint16_t element_offset(const ArrayReference& array, std::uint16_t index) {
    return static_cast<std::uint16_t>(array.base + index * element_size(array.type));
}

}  // namespace kova
