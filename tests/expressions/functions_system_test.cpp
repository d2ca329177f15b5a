// The functions that report the runtime's state, and the random numbers.
#include <gtest/gtest.h>

#include <regex>

#include "expressions/random_generator.h"
#include "expressions/string_storage.h"
#include "runtime/function_list.h"
#include "tests/expressions/function_case.h"
#include "tests/support/session.h"

namespace kova::testing {
namespace {

using namespace std::string_literals;

class SystemFunction : public ::testing::Test {
  protected:
    // A pool of 1000 bytes, so FN_FRE(0) first reports 999.
    void SetUp() override { CreateStringStorage(rt, 1000); }

    double number_of(std::string_view function, std::vector<double> numbers = {}) {
        call(function, std::move(numbers));
        return rt.evaluator.ValueStack.pop();
    }
    std::string text_of(std::string_view function) {
        call(function, {});
        const StringTemporary s = rt.evaluator.StringStack.pop();
        return {s.bytes().begin(), s.bytes().end()};
    }
    // Pushes the numbers and runs every handler whose name matches; an unknown name does nothing.
    void call(std::string_view function, std::vector<double> numbers) {
        for (double n : numbers)
            rt.evaluator.ValueStack.push(n);
        for (const FunctionInfo& info : kFunctions) {
            if (info.name == function) info.handler(rt);
        }
    }

    Session session;
    Runtime& rt = session.rt();
};

// Per these cases, FN_FRE of a larger argument resizes the pool to the argument's whole part and
// returns it, after which FN_FRE(0) reports one less. An argument past the string space gives 0.
TEST_F(SystemFunction, FreeStringSpaceAndPoolSize) {
    EXPECT_EQ(number_of("FN_FRE", {0}), 999);
    EXPECT_EQ(number_of("FN_FRE", {5000.7}), 5000);
    EXPECT_EQ(number_of("FN_FRE", {0}), 4999);
    EXPECT_EQ(number_of("FN_FRE", {1}), 5000);  // at or below PoolTop: unchanged
    EXPECT_EQ(number_of("FN_FRE", {1e8}), 0);   // beyond the string space
}

TEST_F(SystemFunction, ErrorStateReadsAsUnsignedWords) {
    // -1 reads back as 65535, while 40000 stays as it is.
    rt.errors.ErrorCode = -1;
    rt.loop.CurrentLine = 40000;
    EXPECT_EQ(number_of("FN_ERR"), 65535);
    EXPECT_EQ(number_of("FN_ERL"), 40000);
}

TEST_F(SystemFunction, TimerCountsMillisecondsOfTheClock) {
    rt.platform.clock().advance_to(123456);
    // FN_TIMER reports the clock's milliseconds exactly.
    EXPECT_EQ(number_of("FN_TIMER"), 123456);
}

TEST_F(SystemFunction, CommandCopiesTheArgumentString) {
    rt.program.ArgumentString = " two words";
    EXPECT_EQ(text_of("FN_COMMAND"), " two words");
}

TEST_F(SystemFunction, DateAndTimeHaveTwoDigitFields) {
    // Only the shape is checked: two digits per field.
    EXPECT_TRUE(std::regex_match(text_of("FN_DATE"), std::regex(R"(\d\d/\d\d/\d\d)")));
    EXPECT_TRUE(std::regex_match(text_of("FN_TIME"), std::regex(R"(\d\d:\d\d:\d\d)")));
}

TEST(RandomNumbers, FollowTheGeneratorOfTheSeed) {
    // A default-constructed generator yields this sequence; seed(0) restarts it with a different
    // first value.
    RandomGenerator random;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(random.next(), value);
    random.seed(0);
    EXPECT_EQ(random.next(), 38);
}

TEST_F(SystemFunction, RndIsSixDigitsOfTheGenerator) {
    // Compared with EXPECT_EQ, so the result must be rounded to exactly six decimals.
    rt.functions.Random.seed(1);
    EXPECT_EQ(number_of("FN_RND", {7}), 0.174094);
    EXPECT_EQ(number_of("FN_RND", {7}), 0.882455);
}

}  // namespace
}  // namespace kova::testing
