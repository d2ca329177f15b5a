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

// The functions that make a new string of one number and touch nothing else, which a
// string variable's own growth (S = S + CHR$(N)) may append where the variable lies.
enum StringOfNumber : std::uint8_t {
    FN_CHR = 4,
    FN_SPACE = 5,
    FN_STR = 30,
    FN_HEX = 53,
    FN_OCT = 54,
};

}  // namespace kova
