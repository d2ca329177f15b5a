// The call of a user-defined function from an expression: its body runs in a nested
// RunLoop carried by the FunctionDialog, an invisible modal dialog, and its result takes
// the place of its arguments on the stacks. While no message waits the body runs at once,
// and the dialog opens only when its loop has messages to serve.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace kova {

struct ExpressionRuntime;

// Runs the call element at the CodeBlock offset; the caller's evaluation continues after it.
void call_user_function(ExpressionRuntime& rt, std::uint32_t element);

// The FunctionDialog's procedure: starts the body on WM_INITDIALOG, or carries on a body
// that began without the dialog; ends on WM_CLOSE.
platform::BOOL ABOUT(ExpressionRuntime& rt, std::optional<std::uint16_t> body,
                     platform::HWND dialog, platform::UINT msg);

}  // namespace kova
