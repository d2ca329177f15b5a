// String variables bound to edit controls: while bound, a variable reads as its edit's
// text, and a store into it shows in the edit. The dialogs own the bindings and set the
// hooks; without them no variable is bound.
#pragma once

#include <cstdint>

#include "expressions/string_temporary.h"

namespace kova {

struct ExpressionRuntime;

struct StringBindingHooks {
    // The text of the variable whose descriptor lies at the offset, into `text`; false
    // for a variable that is not bound.
    bool (*read)(ExpressionRuntime& rt, std::uint16_t descriptor, StringTemporary& text) = nullptr;
    // The descriptor at the offset has just been written.
    void (*written)(ExpressionRuntime& rt, std::uint16_t descriptor) = nullptr;
};

}  // namespace kova
