// The element classes of the expression code and the two variable subtypes that are not
// TypeCodes. The evaluator runs these numbers; kasm writes and reads them.
#pragma once

#include <cstdint>

namespace kova {

enum ElementClass : std::uint8_t {
    ELEMENT_END = 0,
    ELEMENT_VARIABLE = 1,
    ELEMENT_LITERAL = 2,
    ELEMENT_FUNCTION = 3,  // any higher byte is an operator
};

// Class-1 subtypes 1 to 5 are the TypeCodes of simple variables.
enum VariableSubtype : std::uint8_t {
    SUBTYPE_ARRAY_ELEMENT = 6,
    SUBTYPE_USER_FUNCTION = 7,
};

}  // namespace kova
