#include "expressions/conversions.h"
#include "expressions/evaluator.h"
#include "interpreter/handlers.h"
#include "interpreter/interpreter_runtime.h"

namespace kova {

void op_set_timeslice(InterpreterRuntime& rt) {
    RunLoopState& loop = rt.loop;
    ++loop.ProgramCounter;
    evaluate_operand(rt);
    const std::int16_t slice = to_integer(number_result(rt));
    loop.NeverYield = slice == 0;
    if (slice >= 0) {
        loop.TimeSlice = static_cast<std::uint16_t>(slice);
        return;
    }
    // Negative values keep the default slice and choose the units of control sizes.
    loop.TimeSlice = 10;
    loop.PixelUnits = slice == -1;
}

}  // namespace kova
