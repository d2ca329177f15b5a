// The state of the runtime and the system as functions: date and time, string space,
// the error being handled, the millisecond clock and the program's arguments.
#include <cstdio>
#include <ctime>

#include "expressions/conversions.h"
#include "expressions/expression_runtime.h"
#include "expressions/function_arguments.h"
#include "expressions/handlers.h"
#include "expressions/string_storage.h"

namespace kova {
namespace {

// The clock is shifted by the runtime's ClockOffsetSeconds before localtime_r splits it, so
// fn_date and fn_time both see the same adjusted local time.
std::tm local_now(const ExpressionRuntime& rt) {
    const std::time_t now = std::time(nullptr) + rt.functions.ClockOffsetSeconds;
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Each value is cut to its last two digits and zero-padded: 3, 7 and 24 with '/' give "03/07/24",
// whose eight characters fit the 16-byte buffer.
void give_two_digit_triple(ExpressionRuntime& rt, int first, int second, int third,
                           char separator) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%c%02d%c%02d", first % 100, separator, second % 100,
                  separator, third % 100);
    give_string(rt, MakeTemporary(std::string_view(text)));
}

}  // namespace

void fn_date(ExpressionRuntime& rt) {
    const std::tm now = local_now(rt);
    // tm_mon counts from 0 and tm_year from 1900, so March is 2 and needs the +1, and year 124
    // becomes 24.
    give_two_digit_triple(rt, now.tm_mon + 1, now.tm_mday, now.tm_year % 100, '/');
}

void fn_time(ExpressionRuntime& rt) {
    const std::tm now = local_now(rt);
    give_two_digit_triple(rt, now.tm_hour, now.tm_min, now.tm_sec, ':');
}

void fn_fre(ExpressionRuntime& rt) {
    const double n = number_argument(rt, 1, 0);
    // An argument of 0 asks only for the free space; any other number goes to SetPoolSize as a
    // long, and its return value is given instead.
    const std::int32_t result = n == 0 ? PoolFreeSpace(rt) : SetPoolSize(rt, to_long(n));
    give_number(rt, 1, result);
}

void fn_erl(ExpressionRuntime& rt) {
    give_number(rt, 0, rt.loop.CurrentLine);
}

void fn_err(ExpressionRuntime& rt) {
    give_number(rt, 0, static_cast<std::uint16_t>(rt.errors.ErrorCode));
}

void fn_timer(ExpressionRuntime& rt) {
    give_number(rt, 0, rt.platform.user().GetCurrentTime());
}

void fn_command(ExpressionRuntime& rt) {
    give_string(rt, MakeTemporary(std::string_view(rt.program.ArgumentString)));
}

}  // namespace kova
