// The TypeCodes of variables, array elements and expression values.
#pragma once

#include <cstdint>

namespace kova {

enum TypeCode : std::uint8_t {
    TYPE_INTEGER = 1,  // signed 16 bits
    TYPE_LONG = 2,     // signed 32 bits
    TYPE_SINGLE = 3,   // 32-bit IEEE
    TYPE_DOUBLE = 4,   // 64-bit IEEE
    TYPE_STRING = 5,   // a 4-byte StringDescriptor: StringId and length
};

}  // namespace kova
