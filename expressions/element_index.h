// Array elements: the reference an element carries in the code (element TypeCode, base
// offset, dimension count n and the n dimension words) and the ElementIndex computed from
// the n subscripts on the ValueStack.
#pragma once

#include <cstdint>

#include "core/code_block.h"
#include "expressions/stacks.h"

namespace kova {

struct ArrayReference {
    std::uint8_t type = 0;
    std::uint16_t base = 0;
    std::uint8_t dimensions = 0;
    std::uint32_t words = 0;  // CodeBlock offset of the dimension word W[0]

    // The CodeBlock offset after the last dimension word.
    std::uint32_t end() const { return words + 2u * dimensions; }
};

// The reference whose element TypeCode byte is at the offset.
ArrayReference read_array_reference(const CodeBlock& code, std::uint32_t at);

// The evaluator truncates each middle subscript before adding it; statements add it first
// and truncate the sum. The two differ only for negative subscripts.
enum class SubscriptForm { Evaluator, Statement };

// Pops the subscripts S1 to Sn-1 and leaves Sn, the one pushed first, on the stack.
// Index arithmetic after the first product wraps at 16 bits; W[0] takes no part.
std::uint16_t element_index(ValueStack& stack, const CodeBlock& code, const ArrayReference& array,
                            SubscriptForm form);

// base + index x size, wrapping at 16 bits as the VariableBlock offsets do.
std::uint16_t element_offset(const ArrayReference& array, std::uint16_t index);

}  // namespace kova
