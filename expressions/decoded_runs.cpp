// Runs of statements the run loop runs from their decoded form. They share the
// expressions' index and allowance; a run's steps follow the steps of its expressions.
#include <algorithm>
#include <array>

#include "core/neighbour_opcodes.h"
#include "core/type_codes.h"
#include "expressions/decoded_expressions.h"
#include "expressions/element_index.h"
#include "expressions/expression_code.h"
#include "expressions/variable_block.h"

namespace kova {
namespace {

// A longer straight run is cut into several.
constexpr std::size_t kLongestRun = 32;

// A statement that jumps: the run cannot know where it goes on.
bool ends_run(StepKind headed_or_not) {
    const StepKind kind = without_header(headed_or_not);
    return kind == StepKind::Goto || kind == StepKind::Gosub || kind == StepKind::Return ||
           kind == StepKind::FunctionBody;
}

Step statement(StepKind kind, std::uint8_t type, std::uint16_t offset, std::uint32_t pc,
               std::uint32_t operand) {
    return {kind, type, offset, pc << 16 | operand};
}

// The statement whose `steps` steps end the run at `length`, right after a header, takes
// the header's work into its first step: one step less to dispatch for most statements.
template <std::size_t Size>
void take_header(std::array<Step, Size>& run, std::size_t& length, std::size_t steps) {
    const std::size_t first = length - steps;
    if (first == 0 || run[first - 1].kind != StepKind::Header ||
        !can_take_header(run[first].kind)) {
        return;
    }
    std::copy(run.begin() + first, run.begin() + length, run.begin() + first - 1);
    --length;
    run[first - 1].kind = headed(run[first - 1].kind);
}

// A GOTO that ends the run at `length` right after an INCREMENT, as NEXT is encoded, is
// run by the increment's step.
template <std::size_t Size>
void join_next(std::array<Step, Size>& run, std::size_t length) {
    if (length < 2 || run[length - 1].kind != StepKind::Goto) return;
    StepKind& increment = run[length - 2].kind;
    if (increment == StepKind::Increment) increment = StepKind::IncrementThenGoto;
    if (increment == StepKind::HeadedIncrement) increment = StepKind::HeadedIncrementThenGoto;
}

// The statement of opcode `opcode` at `pc`, which ends before `next`, as a Handler step;
// 0 steps when the statement after it lies past what a step holds.
std::size_t through_handler(std::uint8_t opcode, std::uint32_t pc, Step& step, std::uint32_t next) {
    if (next >= 0x10000) return 0;
    step = statement(StepKind::Handler, opcode, 0, pc, next);
    return 1;
}

// Whether the steps make one new string and read nothing but numbers, literals and string
// variables, with nothing left over and nothing taken from below: a literal, a string
// variable, or numeric arithmetic with two operands under every operator followed by a
// function that makes a string of the one number it leaves.
bool makes_one_string(const Step* begin, const Step* end) {
    const Step& last = end[-1];
    if (end - begin == 1) {
        return last.kind == StepKind::StringLiteral || last.kind == StepKind::LoadString;
    }
    if (last.kind != StepKind::Function) return false;
    switch (last.type) {
        case FN_CHR:
        case FN_SPACE:
        case FN_STR:
        case FN_HEX:
        case FN_OCT:
            break;
        default:
            return false;
    }
    int depth = 0;
    for (const Step* step = begin; step != end - 1; ++step) {
        if (step->kind == StepKind::Arithmetic) continue;  // its chain follows
        if (is_plain_operand(step->kind)) {
            if (++depth > kAppendedDepth) return false;
        } else if (!is_told_apart(step->kind) || depth-- < 2) {
            return false;
        }
    }
    return depth == 1;
}

}  // namespace

std::int64_t DecodedExpressions::find_run_afresh(const CodeBlock& code, std::uint32_t variable_size,
                                                 std::uint32_t pc) {
    prepare(code, variable_size);
    if (pc >= index_.size()) return -1;
    if (index_[pc] == 0) return add_run(code, variable_size, pc);
    return find_run(code, variable_size, pc);  // now current
}

std::int64_t DecodedExpressions::add_run(const CodeBlock& code, std::uint32_t variable_size,
                                         std::uint32_t pc) {
    // Offsets past 16 bits do not fit a step; jump targets never lie there.
    std::array<Step, kLongestRun + 2> run;
    std::size_t length = 0;
    std::uint32_t at = pc;
    while (length < kLongestRun && at < 0x10000) {
        std::uint32_t next = 0;
        const std::size_t steps = decode_statement(code, variable_size, at, &run[length], next);
        if (steps == 0) break;
        const StepKind kind = run[length].kind;
        length += steps;
        take_header(run, length, steps);
        join_next(run, length);
        if (ends_run(kind)) break;
        at = next;
    }
    if (length > 0 && !ends_run(run[length - 1].kind)) {
        run[length++] = statement(StepKind::RunEnd, 0, 0, at, 0);
        take_header(run, length, 1);
    }
    // Headers alone cost less through their handler than a run's way in and out.
    const bool worth = std::any_of(run.begin(), run.begin() + length, [](const Step& step) {
        const StepKind kind = without_header(step.kind);
        return kind != StepKind::Header && kind != StepKind::RunEnd;
    });
    // The index holds step numbers below kPlain only.
    const std::size_t first = steps_.size();
    bool kept = worth && first + length < kPlain;
    for (std::size_t i = 0; kept && i < length; ++i)
        kept = add(run[i]);
    if (!kept) {
        // What its expressions decoded into stays: the index may already lead there.
        steps_.resize(first);
        index_[pc] = kPlain;
        return -1;
    }
    index_[pc] = static_cast<std::uint16_t>(first + 1);
    return static_cast<std::int64_t>(first);
}

std::int64_t DecodedExpressions::find_arithmetic(const CodeBlock& code, std::uint32_t variable_size,
                                                 std::uint32_t start) {
    const std::int64_t first = find(code, variable_size, start);
    return first >= 0 && arithmetic(steps_[first]).pure ? first : -1;
}

std::size_t DecodedExpressions::decode_statement(const CodeBlock& code, std::uint32_t variable_size,
                                                 std::uint32_t pc, Step* steps,
                                                 std::uint32_t& next) {
    const auto inside = [&](std::uint32_t size) { return pc + size <= code.size(); };
    Step& step = steps[0];
    const std::uint8_t type = code.byte(pc + 1);
    const std::uint16_t offset = code.word(pc + 2);
    const bool variable_inside = offset + element_size(type) <= variable_size;
    switch (code.byte(pc)) {
        case neighbour::OP_STATEMENT:
            step = statement(StepKind::Header, 0, 0, pc, 0);
            next = pc + 5;
            return inside(5) ? 1 : 0;
        case neighbour::OP_GOTO:
            step = statement(StepKind::Goto, 0, 0, pc, code.word(pc + 1));
            return inside(3) ? 1 : 0;
        case neighbour::OP_GOSUB:
            step = statement(StepKind::Gosub, 0, 0, pc, code.word(pc + 1));
            return inside(3) ? 1 : 0;
        case neighbour::OP_RETURN:
            step = statement(StepKind::Return, 0, 0, pc, 0);
            return inside(3) ? 1 : 0;
        case neighbour::OP_FUNCTION: {
            // A number's binding and a result of arithmetic go on in the run; the return, and
            // whatever else, ends it through the handler.
            const std::uint8_t parameter_type = code.byte(pc + 2);
            const std::uint16_t parameter = code.word(pc + 3);
            const bool number = parameter_type >= TYPE_INTEGER && parameter_type <= TYPE_DOUBLE &&
                                parameter + element_size(parameter_type) <= variable_size;
            const std::uint8_t function_statement = type;
            if (function_statement == neighbour::FUNCTION_BIND_PARAMETER && inside(5) && number) {
                step = statement(StepKind::BindParameter, parameter_type, parameter, pc, 0);
                next = pc + 5;
                return 1;
            }
            if (function_statement == neighbour::FUNCTION_RESULT ||
                function_statement == neighbour::FUNCTION_RESULT_TOO) {
                const std::int64_t result = find_arithmetic(code, variable_size, pc + 2);
                if (result >= 0) {
                    step = statement(StepKind::FunctionResult, 0, 0, pc,
                                     static_cast<std::uint32_t>(result));
                    next = terminator(static_cast<std::uint32_t>(result)) + 1;
                    return 1;
                }
            }
            step = statement(StepKind::FunctionBody, 0, 0, pc, 0);
            return inside(2) ? 1 : 0;
        }
        case neighbour::OP_INCREMENT:
            step = statement(StepKind::Increment, 0, offset, pc, 0);
            next = pc + 4;
            return inside(4) && type == TYPE_DOUBLE && variable_inside ? 1 : 0;
        case neighbour::OP_LET: {
            // Every group of the statement, each of one decoded expression: its handler runs
            // them all, and a run's own Let step takes a single group only.
            std::int64_t value = -1;
            std::uint32_t groups = 0;
            for (std::uint32_t at = pc; code.byte(at) == neighbour::OP_LET; at = next, ++groups) {
                const std::int64_t found =
                    at + 4 <= code.size() ? find(code, variable_size, at + 4) : -1;
                if (found < 0) return 0;
                if (groups == 0) value = found;
                next = terminator(static_cast<std::uint32_t>(found)) + 1;
            }
            const bool numeric = type >= TYPE_INTEGER && type <= TYPE_DOUBLE && variable_inside;
            if (groups == 1 && numeric && arithmetic(steps_[value]).pure) {
                step =
                    statement(StepKind::Let, type, offset, pc, static_cast<std::uint32_t>(value));
                return 1;
            }
            if (groups == 1 && type == TYPE_STRING && variable_inside) {
                const std::int64_t part = appended_part(static_cast<std::uint32_t>(value), offset);
                if (part >= 0) {
                    step = statement(StepKind::AppendString, 0, offset, pc,
                                     static_cast<std::uint32_t>(part));
                    return 1;
                }
            }
            return through_handler(neighbour::OP_LET, pc, step, next);
        }
        case neighbour::OP_JUMP_IF_FALSE: {
            const std::int64_t condition = find(code, variable_size, pc + 1);
            if (condition < 0) return 0;
            next = terminator(static_cast<std::uint32_t>(condition)) + 3;
            if (!arithmetic(steps_[condition]).pure) {
                return through_handler(neighbour::OP_JUMP_IF_FALSE, pc, step, next);
            }
            step =
                statement(StepKind::JumpIfFalse, 0, 0, pc, static_cast<std::uint32_t>(condition));
            return 1;
        }
        case neighbour::OP_LET_ELEMENT: {
            const std::int64_t subscript = find_arithmetic(code, variable_size, pc + 1);
            if (subscript < 0) return 0;
            const ArrayReference array =
                read_array_reference(code, terminator(static_cast<std::uint32_t>(subscript)) + 1);
            if (array.dimensions > 1 || array.type < TYPE_INTEGER || array.type > TYPE_DOUBLE) {
                return 0;
            }
            const std::int64_t value = find_arithmetic(code, variable_size, array.end() + 1);
            if (value < 0) return 0;
            next = terminator(static_cast<std::uint32_t>(value)) + 1;
            step = statement(StepKind::LetElement, array.type, array.base, pc,
                             static_cast<std::uint32_t>(subscript));
            steps[1] =
                statement(StepKind::ElementValue, 0, 0, pc, static_cast<std::uint32_t>(value));
            return 2;
        }
        default:
            return 0;
    }
}

std::int64_t DecodedExpressions::appended_part(std::uint32_t first, std::uint16_t variable) {
    const std::uint32_t load = first + 1;
    if (steps_[load].kind != StepKind::LoadString || steps_[load].offset != variable) return -1;
    const std::uint32_t end = end_step(first);
    if (end - load < 3 || steps_[end - 1].kind != StepKind::Add) return -1;
    const std::uint32_t begin = load + 1;
    const std::uint32_t last = end - 2;
    if (!makes_one_string(&steps_[begin], &steps_[last] + 1)) return -1;
    // The last step and the End step, then the steps of the number a function makes its
    // string of as an expression of their own, ending where the whole one ends too.
    const std::size_t part = steps_.size();
    const auto number = static_cast<std::uint32_t>(part + 2);
    bool kept = part + (end - begin) + 3 < kPlain && add(steps_[last]) && add(steps_[end]);
    if (kept && last > begin) {
        kept = add({StepKind::Start, 0, 0, 0});
        for (std::uint32_t i = begin; kept && i < last; ++i) {
            if (steps_[i].kind != StepKind::Arithmetic) kept = add(steps_[i]);
        }
        if (kept) kept = add(steps_[end]);
        if (kept) summarise(number);
        kept = kept && arithmetic(steps_[number]).pure;
    }
    if (!kept) {
        steps_.resize(part);
        return -1;
    }
    return static_cast<std::int64_t>(part);
}

std::uint32_t DecodedExpressions::end_step(std::uint32_t first) const {
    std::uint32_t i = first + 1;
    while (steps_[i].kind != StepKind::End)
        ++i;
    return i;
}

std::uint32_t DecodedExpressions::terminator(std::uint32_t first) const {
    return steps_[end_step(first)].wide;
}

}  // namespace kova
