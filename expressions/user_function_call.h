// The call of a user-defined function from an expression: its body runs in a nested
// RunLoop carried by the FunctionDialog, an invisible modal dialog, and its result takes
// the place of its arguments on the stacks.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace kova {

struct ExpressionRuntime;

// Runs the call element at the CodeBlock offset; the caller's evaluation continues after it.
void call_user_function(ExpressionRuntime& rt, std::uint32_t element);

// The FunctionDialog's procedure: starts the body on WM_INITDIALOG, ends on WM_CLOSE.
platform::BOOL ABOUT(ExpressionRuntime& rt, std::uint16_t body, platform::HWND dialog,
                     platform::UINT msg);

}  // namespace kova
