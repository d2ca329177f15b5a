// A built-in function applied to arguments on fresh stacks, for tables of cases.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/runtime.h"

namespace kova::testing {

struct FunctionCase {
    std::string_view function;  // its name in the function list
    std::vector<double> numbers;
    std::vector<std::string> strings;
    std::variant<double, std::string> result;
};

// Pushes the arguments, applies the function and checks that only its result is left.
void expect_function_result(Runtime& rt, const FunctionCase& c);

// The call as a program would write it: FN_MID("hello", 2, 0).
void PrintTo(const FunctionCase& c, std::ostream* os);

}  // namespace kova::testing
