// The evaluator's shared state: the two stacks, the context of the last value, and the
// user-function calls in progress.
#pragma once

#include <cstdint>

#include "expressions/decoded_expressions.h"
#include "expressions/stacks.h"
#include "platform/types.h"

namespace kova {

// How far the body of the innermost call has come while no FunctionDialog carries it.
enum class BodyEnd : std::uint8_t {
    Running,         // not returned: it yielded, waits or the program ended
    Returned,        // returned with no message waiting: the dialog's close would come first
    BehindMessages,  // returned behind posted messages the dialog's loop would serve first
};

struct EvaluatorState {
    kova::ValueStack ValueStack;
    kova::StringStack StringStack;
    // 0 when the value produced last is a string, nonzero when it is a number.
    std::uint16_t ContextFlag = 0;
    // The StringDescriptor offset of the string variable or element pushed last.
    std::uint16_t LastStringVariable = 0;

    // User-function calls in progress, and the stack tops of the innermost one.
    std::uint8_t NestedRunDepth = 0;
    std::uint16_t SavedValueTop = 0;
    std::uint16_t SavedStringTop = 0;
    platform::HWND FunctionDialog;  // none while a call runs its body without one
    BodyEnd DirectBody = BodyEnd::Running;

    // The expressions decoded so far; with DecodeExpressions clear every evaluation walks
    // the code in place (the reference the decoded steps are tested against).
    DecodedExpressions Decoded;
    bool DecodeExpressions = true;
};

}  // namespace kova
