// The state of the expression code: the evaluator, the StringPool, the functions' own.
#pragma once

#include "core/core_runtime.h"
#include "expressions/evaluator_state.h"
#include "expressions/function_state.h"
#include "expressions/string_binding.h"
#include "expressions/string_storage.h"

namespace kova {

struct ExpressionRuntime : CoreRuntime {
    using CoreRuntime::CoreRuntime;

    EvaluatorState evaluator;
    StringStorage strings;
    FunctionState functions;
    StringBindingHooks string_bindings;
};

}  // namespace kova
