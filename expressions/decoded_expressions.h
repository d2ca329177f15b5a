// Expressions decoded on their first evaluation into steps whose operands are read,
// converted and checked once: variable offsets known to lie inside the VariableBlock,
// literals already doubles, operators and functions already looked up. They are kept by
// the CodeBlock offset of their first element until the CodeBlock or the VariableBlock
// changes (an evaluation that ran a nested one, a user function or a dialog, checks that
// before it goes on with its steps); every step does exactly what the element it stands
// for does in place.
#pragma once

#include <cstdint>
#include <vector>

#include "core/code_block.h"

namespace kova {

enum class StepKind : std::uint8_t {
    Start,        // leads each expression; see `Arithmetic`
    End,          // the terminator at `wide`
    Context,      // ContextFlag = 1: a class-1 or class-2 element without a meaning
    LoadInteger,  // a numeric variable known to lie inside the VariableBlock
    LoadLong,
    LoadSingle,
    LoadDouble,
    LoadChecked,    // a numeric variable of TypeCode `type` that may lie outside
    LoadString,     // the string variable at `offset`; the next element is at `wide`
    ArrayElement,   // the array element whose class byte is at `wide`; of a numeric array
                    // of one dimension (or none), also its TypeCode `type` and base `offset`
    UserFunction,   // the call element at `wide`
    Number,         // the literal constants[wide]
    StringLiteral,  // `offset` bytes of text at CodeBlock offset `wide`
    Function,       // function code `type`; the next element is at `wide`
    Arithmetic,     // leads a chain of `offset` numeric steps inside an expression that is not
                    // pure arithmetic: their value at once, from the copy of the chain whose
                    // Start step is `wide`; the steps one by one where it faults
    Operator,       // operator byte `type`
    // Operators told apart for pure arithmetic, which runs them without looking the byte
    // up; `type` is their byte, and everything else takes them as Operator.
    Add,
    Subtract,
    Multiply,
    Divide,
    Less,
    Greater,
    Equal,
    NotEqual,
    LessEqual,
    GreaterEqual,
    Remainder,
    // Runs of statements the run loop runs from their decoded form, one step each, in
    // the order they follow each other; `pc` is the statement's CodeBlock offset, kept in
    // the upper half of `wide` (see `statement_pc`).
    Header,             // OP_STATEMENT, whose bytes the run loop reads where they lie
    Goto,               // to the offset in the lower half; the run ends (`offset`: see `link`)
    Gosub,              // to the offset in the lower half; the run ends (`offset`: see `link`)
    Return,             // OP_RETURN, run by its handler; the run ends (`offset`: see `link`,
                        // the offset it linked for in the lower half)
    FunctionBody,       // OP_FUNCTION, a statement of a user function's body, run by its
                        // handler; the run ends
    BindParameter,      // OP_FUNCTION's binding of the top argument to the number of TypeCode
                        // `type` at `offset`, known to lie inside
    FunctionResult,     // OP_FUNCTION's result of the arithmetic expression whose Start step is
                        // in the lower half, left on the ValueStack
    Increment,          // OP_INCREMENT of the double at `offset`, known to lie inside
    IncrementThenGoto,  // the same, and the Goto step after it (a NEXT) without a dispatch
    Let,                // OP_LET of the arithmetic expression whose Start step is in the lower
                        // half to the number of TypeCode `type` at `offset`, known to lie inside
    JumpIfFalse,        // on the arithmetic expression whose Start step is in the lower half
                        // (`offset`: see `link`)
    LetElement,         // OP_LET_ELEMENT of an element of the numeric array of TypeCode `type`,
                        // one dimension (or none), based at `offset`, whose subscript is the
                        // arithmetic expression whose Start step is in the lower half; followed by
                        // ElementValue
    Handler,            // a LET or JUMP_IF_FALSE whose expressions are decoded but not pure
                        // arithmetic, run by its handler (opcode `type`); the run goes on
                        // with the next step when it leaves the ProgramCounter at the offset
                        // in the lower half, the statement after it
    AppendString,       // OP_LET of S = S + part to the string S at `offset`, known to lie
                        // inside, whose part's own steps (see `appended_part`) start at the step
                        // in the lower half
    RunEnd,             // the run ends: the statement at its pc runs through its handler
    // The same statements right after their header (at pc - 5), which their step runs
    // first: one step less to dispatch for most statements. In the same order.
    HeadedGoto,
    HeadedGosub,
    HeadedReturn,
    HeadedFunctionBody,
    HeadedBindParameter,
    HeadedFunctionResult,
    HeadedIncrement,
    HeadedIncrementThenGoto,
    HeadedLet,
    HeadedJumpIfFalse,
    HeadedLetElement,
    HeadedHandler,
    HeadedAppendString,
    HeadedRunEnd,
    ElementValue,  // the Start step of its value's arithmetic expression, in the lower half
};

struct Step {
    StepKind kind = StepKind::End;
    std::uint8_t type = 0;
    std::uint16_t offset = 0;
    std::uint32_t wide = 0;
};
static_assert(sizeof(Step) == 8);

// Whether the step is an operator, told apart or not.
inline bool is_operator(StepKind kind) {
    return kind >= StepKind::Operator && kind <= StepKind::Remainder;
}
inline bool is_told_apart(StepKind kind) {
    return kind > StepKind::Operator && kind <= StepKind::Remainder;
}
// Whether the step pushes a number read without a check: a load or a literal.
inline bool is_plain_operand(StepKind kind) {
    return (kind >= StepKind::LoadInteger && kind <= StepKind::LoadDouble) ||
           kind == StepKind::Number;
}

// A statement's kind after its header, and its kind alone.
constexpr int kHeadedDistance =
    static_cast<int>(StepKind::HeadedGoto) - static_cast<int>(StepKind::Goto);
inline bool can_take_header(StepKind kind) {
    return kind >= StepKind::Goto && kind <= StepKind::RunEnd;
}
inline StepKind headed(StepKind kind) {
    return static_cast<StepKind>(static_cast<int>(kind) + kHeadedDistance);
}
inline StepKind without_header(StepKind kind) {
    return kind >= StepKind::HeadedGoto && kind <= StepKind::HeadedRunEnd
               ? static_cast<StepKind>(static_cast<int>(kind) - kHeadedDistance)
               : kind;
}

// The parts of a statement step's `wide`.
inline std::uint32_t statement_pc(const Step& step) {
    return step.wide >> 16;
}
inline std::uint16_t statement_operand(const Step& step) {
    return static_cast<std::uint16_t>(step.wide);
}

// What the Start step of an expression says about the steps after it. An expression of
// numeric loads from inside the VariableBlock, numeric literals, elements of numeric arrays
// of one dimension and operators that all meet numbers, with two operands under every
// binary operator, reads nothing but the VariableBlock and changes nothing but the
// ValueStack (and, for a quotient by 0, a fault or an element outside the VariableBlock,
// the error): it can run without those checks and be run again from its start.
// A short one needs no stack to run: its operands are loads and literals, its operators
// told apart, and it holds at most one value besides the one it works on.
enum class Shape : std::uint8_t {
    NotPure,
    Stacked,
    Binary,        // a b op
    RightTernary,  // a b c op op2: a op2 (b op c)
    Chain,         // a, then any of: an element of what it holds; b op (it op b)
};

struct Arithmetic {
    bool pure = false;
    Shape shape = Shape::NotPure;
    std::uint16_t reached = 0;  // the most values it holds at once
    std::uint16_t left = 0;     // the values it leaves

    bool is_short() const { return shape >= Shape::Binary; }
};

// The most numbers the arithmetic of an appended part (see `appended_part`) holds at once.
inline constexpr int kAppendedDepth = 8;

class DecodedExpressions {
  public:
    // The first step of the expression at `start`, decoded now if it was not yet; -1 when
    // it cannot be kept (outside the CodeBlock, or past the memory allowed), and the
    // caller evaluates it in place.
    std::int64_t find(const CodeBlock& code, std::uint32_t variable_size, std::uint32_t start) {
        prepare(code, variable_size);
        if (start >= index_.size()) return -1;
        const std::uint16_t entry = index_[start];
        if (entry == 0) return add_expression(code, variable_size, start);
        if (entry == kPlain || steps_[entry - 1u].kind != StepKind::Start) return -1;
        return entry - 1;
    }

    // Starts the index afresh when the CodeBlock or the VariableBlock changed since it was
    // made.
    void prepare(const CodeBlock& code, std::uint32_t variable_size) {
        if (!ready_ || !current(code, variable_size)) {
            reset(code, variable_size);
        }
    }
    // The first step of the run of statements that starts at `pc`, decoded now if it was
    // not yet; -1 when the statement there runs through its handler. A run holds the
    // statements whose effects their steps say in full: headers, INCREMENTs of a double,
    // and LETs of a number, JUMP_IF_FALSEs and LET_ELEMENTs whose expressions are pure
    // arithmetic; LETs and JUMP_IF_FALSEs of other decoded expressions, whose length it
    // knows, through their handlers; a GOTO, a GOSUB or a RETURN ends it.
    [[gnu::always_inline]] std::int64_t find_run(const CodeBlock& code, std::uint32_t variable_size,
                                                 std::uint32_t pc) {
        if (pc < index_.size()) {
            const std::uint16_t entry = index_[pc];
            // A statement known to run through its handler may do so even when the blocks
            // have changed since: the handler is right for any code. Only a run must be
            // current.
            if (entry == kPlain) return -1;
            if (entry != 0 && current(code, variable_size)) {
                return steps_[entry - 1u].kind >= StepKind::Header ? entry - 1 : -1;
            }
        }
        return find_run_afresh(code, variable_size, pc);
    }

    // Whether what was decoded was decoded from these blocks; the steps themselves stay
    // only while `resets` stays.
    bool current(const CodeBlock& code, std::uint32_t variable_size) const {
        return code.generation() == code_generation_ && variable_size == variable_size_;
    }

    const Step& step(std::uint32_t index) const { return steps_[index]; }
    // A Goto's, a Gosub's, a JumpIfFalse's or a Return's link to the run its jump leads to, noted
    // on its first use: that run's first step + 1, or 0 while not linked. The steps go with
    // everything else decoded when the blocks change, so a link never outlives its run.
    std::uint16_t link(std::uint32_t jump) const { return steps_[jump].offset; }
    void set_link(std::uint32_t jump, std::uint32_t run) {
        steps_[jump].offset = static_cast<std::uint16_t>(run + 1);
    }
    // A Return's link to the run at `target`, where it returned to last: the run it returns
    // to next is found afresh only when it returns elsewhere.
    void set_return_link(std::uint32_t jump, std::uint32_t run, std::uint16_t target) {
        set_link(jump, run);
        steps_[jump].wide = (steps_[jump].wide & 0xFFFF0000u) | target;
    }
    // How often everything decoded was dropped: a step index is good only while it stays.
    std::uint64_t resets() const { return resets_; }
    // The Start step of the expression whose first step is given, read as its summary.
    static Arithmetic arithmetic(const Step& start) {
        return {start.type != 0, static_cast<Shape>(start.type), start.offset,
                static_cast<std::uint16_t>(start.wide)};
    }
    double constant(std::uint32_t index) const { return constants_[index]; }
    // The decoded form may take this many bytes per CodeBlock byte, the index included.
    static constexpr std::size_t kBytesPerCodeByte = 8;
    std::size_t bytes_held() const {
        return index_.capacity() * sizeof(std::uint16_t) + steps_.capacity() * sizeof(Step) +
               constants_.capacity() * sizeof(double);
    }

  private:
    void reset(const CodeBlock& code, std::uint32_t variable_size);
    // Appends the steps of the expression at `start`; false when they do not fit.
    bool decode(const CodeBlock& code, std::uint32_t variable_size, std::uint32_t start);
    // Decodes the expression at `start` and notes it in the index; see `find`.
    std::int64_t add_expression(const CodeBlock& code, std::uint32_t variable_size,
                                std::uint32_t start);
    // `find_run` once the index may be stale or holds nothing for `pc` yet.
    [[gnu::noinline]] std::int64_t find_run_afresh(const CodeBlock& code,
                                                   std::uint32_t variable_size, std::uint32_t pc);
    // Decodes the run at `pc` and notes it in the index; see `find_run`.
    std::int64_t add_run(const CodeBlock& code, std::uint32_t variable_size, std::uint32_t pc);
    // The steps of the statement at `pc` (one, or two for a LET_ELEMENT) and the offset of
    // the statement after it; 0 steps when it cannot be part of a run.
    std::size_t decode_statement(const CodeBlock& code, std::uint32_t variable_size,
                                 std::uint32_t pc, Step* steps, std::uint32_t& next);
    // For the expression whose Start step is `first`, when it is S + part with S the string
    // variable at `variable`, and the part makes one new string and reads nothing but
    // numbers, literals and string variables (a literal, a string variable, or a function
    // that makes a string of one number worked out by arithmetic): the part's last step
    // followed by an End step that holds the whole expression's terminator, and for a
    // function, the Start step of its number's own pure expression after them. -1 for any
    // other expression, or when the steps do not fit.
    std::int64_t appended_part(std::uint32_t first, std::uint16_t variable);
    // The End step of the expression whose Start step is at `first`.
    std::uint32_t end_step(std::uint32_t first) const;
    // The offset of the terminator of the expression whose Start step is at `first`.
    std::uint32_t terminator(std::uint32_t first) const;
    // The Start step of the pure arithmetic expression at `start`, or -1.
    std::int64_t find_arithmetic(const CodeBlock& code, std::uint32_t variable_size,
                                 std::uint32_t start);
    // In the expression whose Start step is `first`, the last one decoded, leads each chain
    // of at least three numeric steps (an operand, then operands each followed by an
    // operator told apart) with an Arithmetic step, and copies the chain after the End step.
    // Leaves the expression as it was when the steps do not fit.
    void lead_chains(std::uint32_t first);
    // Fills in the Start step at `first` from the steps after it.
    void summarise(std::uint32_t first);
    // The shape of the pure expression whose Start step is `first` and End step `end`.
    Shape shape_of(std::uint32_t first, std::uint32_t end) const;
    bool add(Step step);
    bool add_constant(double value, Step step);
    // Grows `items` by one within the bytes still allowed.
    template <typename Item>
    bool make_room(std::vector<Item>& items);

    std::uint64_t code_generation_ = 0;
    std::uint32_t variable_size_ = 0;
    bool ready_ = false;
    std::uint64_t resets_ = 0;
    // By CodeBlock offset: 0 not decoded yet, kPlain evaluated in place (or run through its
    // handler), else the first step + 1. An offset reached both as an expression and as a
    // statement (only in a damaged image) keeps what it was decoded as first; the other use
    // goes the plain way.
    static constexpr std::uint16_t kPlain = 0xFFFF;
    std::vector<std::uint16_t> index_;
    std::vector<Step> steps_;
    std::vector<double> constants_;
    std::size_t budget_ = 0;  // bytes allowed for everything above
};

// The value of a numeric literal element (class 2, subtypes 1 to 4) whose value bytes
// start at the offset, and the size of such an element; 0 for other subtypes.
double numeric_literal(const CodeBlock& code, std::uint32_t at, std::uint8_t subtype);
std::uint32_t numeric_literal_size(std::uint8_t subtype);

// The text of a string literal whose characters start at the offset: at most 253 of them,
// up to its 0 byte or the end of the CodeBlock, and the offset after that 0 byte.
struct LiteralText {
    std::uint32_t start = 0;
    std::uint16_t length = 0;
    std::uint32_t next = 0;
};
LiteralText string_literal(const CodeBlock& code, std::uint32_t at);

}  // namespace kova
