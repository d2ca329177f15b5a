/*
 * Runs one FunctionCase and checks its outcome. Numbers and then strings are pushed, ContextFlag
 * is cleared, and the handler named by c.function is looked up and called. The result must then be
 * alone on the stack of its type. PrintTo writes the case as a call, strings before numbers.
 */
#include "tests/expressions/function_case.h"

#include <gtest/gtest.h>

#include "expressions/string_storage.h"
#include "runtime/function_list.h"

namespace kova::testing {

void expect_function_result(Runtime& rt, const FunctionCase& c) {
    EvaluatorState& ev = rt.evaluator;
    for (double number : c.numbers)
        ev.ValueStack.push(number);
    for (const std::string& text : c.strings) {
        ev.StringStack.push(MakeTemporary(
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    }
    // Cleared so that a numeric result has to set it to 1 itself.
    ev.ContextFlag = 0;
    // Code stays 0 if no entry has the name; the loop does not stop, so the last matching entry
    // wins.
    std::uint8_t code = 0;
    for (const FunctionInfo& info : kFunctions) {
        if (info.name == c.function) code = info.code;
    }
    const FunctionInfo* info = find_function(code);
    ASSERT_TRUE(info && info->handler) << c.function;
    info->handler(rt);

    if (const double* number = std::get_if<double>(&c.result)) {
        EXPECT_EQ(ev.ContextFlag, 1);
        ASSERT_EQ(ev.ValueStack.top_index(), 1);
        EXPECT_DOUBLE_EQ(ev.ValueStack.top(), *number);
        EXPECT_EQ(ev.StringStack.top_index(), 0);
    } else {
        EXPECT_EQ(ev.ContextFlag, 0);
        EXPECT_EQ(ev.ValueStack.top_index(), 0);
        ASSERT_EQ(ev.StringStack.top_index(), 1);
        const StringTemporary& s = ev.StringStack.top();
        EXPECT_EQ(std::string(s.bytes().begin(), s.bytes().end()), std::get<std::string>(c.result));
        EXPECT_EQ(s.length, std::get<std::string>(c.result).size());
        // A string held in a block must be followed by a 0 byte.
        if (s.has_block()) {
            EXPECT_EQ(s.block[s.length], 0) << "the 0 byte after the string";
        }
    }
}

void PrintTo(const FunctionCase& c, std::ostream* os) {
    *os << c.function << '(';
    const char* separator = "";
    for (const std::string& text : c.strings) {
        *os << separator << ::testing::PrintToString(text);
        separator = ", ";
    }
    for (const double number : c.numbers) {
        *os << separator << number;
        separator = ", ";
    }
    *os << ')';
}

}  // namespace kova::testing
