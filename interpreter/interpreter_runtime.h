// The state of the interpreter: subroutines, event traps and menu handlers.
#pragma once

#include "expressions/expression_runtime.h"
#include "interpreter/event_state.h"
#include "interpreter/gosub_stack.h"
#include "interpreter/menu_state.h"

namespace kova {

struct InterpreterRuntime : ExpressionRuntime {
    using ExpressionRuntime::ExpressionRuntime;

    GosubStack gosub;
    EventState events;
    MenuState menus;
};

}  // namespace kova
