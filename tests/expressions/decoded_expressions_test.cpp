/*
 * Checks that evaluating an expression from its decoded steps ends exactly as walking the code in
 * place does. outcome_of runs Evaluate from one offset with DecodeExpressions on or off and
 * captures the evaluator state, slots above the top included, so any difference in pops, pushes,
 * errors or recorded variables shows. The decoded and walked runs are compared for damaged code,
 * inside a user-function call, after the CodeBlock or VariableBlock changes, and from every start
 * offset while the decoded form is held to its byte allowance. A last test checks how
 * DecodedExpressions classifies arithmetic by shape, depth and values left.
 */
#include "expressions/decoded_expressions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/expressions/expression_code.h"

namespace kova::testing {
namespace {

// What an evaluation leaves behind, to compare the decoded steps with the walk in place.
struct Outcome {
    // The offset Evaluate returns for the run.
    std::uint32_t terminator = 0;
    std::vector<double> values;
    std::vector<double> above;  // the slots over the top: what the pops left there
    std::vector<std::string> strings;
    // Whether each string on the StringStack holds a block, in step with strings.
    std::vector<bool> blocks;
    std::uint16_t context = 0;
    std::int16_t error = 0;
    // The evaluator's LastStringVariable after the run.
    std::uint16_t last_string_variable = 0;

    // The defaulted comparison checks every field, so two runs match only if all of them agree.
    bool operator==(const Outcome&) const = default;
};

// Prints the fields that show where two outcomes part; blocks and last_string_variable are not
// printed.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "terminator " << o.terminator << ", context " << o.context << ", error " << o.error
        << ", values";
    for (double v : o.values)
        *os << ' ' << v;
    *os << ", over the top";
    for (double v : o.above)
        *os << ' ' << v;
    *os << ", strings";
    for (const std::string& s : o.strings)
        *os << " \"" << s << '"';
}

class DecodedExpressionTest : public ExpressionTest {
  protected:
    Outcome outcome_of(std::uint32_t start, bool decoded) {
        // Only this switch differs between the runs being compared, so any difference comes from
        // decoding.
        rt.evaluator.DecodeExpressions = decoded;
        // Cleared so that an error left by an earlier run does not appear in this run's outcome.
        rt.errors.ErrorCode = 0;
        Outcome o;
        o.terminator = Evaluate(rt, start);
        const EvaluatorState& ev = rt.evaluator;
        // Slots count from 1; those up to the top go into values and the rest into above, so stray
        // writes past the top must match too.
        for (std::uint16_t i = 1; i < ValueStack::kSlots; ++i)
            (i <= ev.ValueStack.top_index() ? o.values : o.above).push_back(ev.ValueStack.at(i));
        for (std::uint16_t i = 1; i <= ev.StringStack.top_index(); ++i) {
            const auto bytes = ev.StringStack.at(i).bytes();
            o.strings.emplace_back(bytes.begin(), bytes.end());
            o.blocks.push_back(ev.StringStack.at(i).has_block());
        }
        o.context = ev.ContextFlag;
        o.error = rt.errors.ErrorCode;
        o.last_string_variable = ev.LastStringVariable;
        return o;
    }

    // The code evaluated from every offset ends decoded as walked in place, and what was
    // decoded stays within its allowance.
    void expect_every_start_as_walked(const Bytes& code) {
        // Loaded once for all starts, so Decoded keeps growing over the whole loop, which the
        // allowance check at the end measures.
        load(code);
        // Every offset counts as a start, including those inside a literal or an element.
        for (std::uint32_t start = 0; start < code.size(); ++start) {
            const Outcome decoded = outcome_of(start, true);
            // ASSERT stops the test at the first offset whose outcomes differ.
            ASSERT_EQ(decoded, outcome_of(start, false)) << "from offset " << start;
        }
        // For example, a 10-byte code may hold at most 10 * kBytesPerCodeByte bytes decoded.
        EXPECT_LE(rt.evaluator.Decoded.bytes_held(),
                  DecodedExpressions::kBytesPerCodeByte * code.size());
    }
    // Inside a user-function call the evaluation starts above the values the call keeps;
    // the slots above them may still hold what an earlier evaluation left there.
    Outcome in_a_call(std::uint16_t saved_top, bool decoded) {
        EvaluatorState& ev = rt.evaluator;
        // Every slot from 1 to kSlots - 1 is refilled with 100 + i, so leftovers from an earlier
        // evaluation can be recognised in above.
        ev.NestedRunDepth = 0;
        ev.ValueStack.clear();
        for (std::uint16_t i = 1; i < ValueStack::kSlots; ++i)
            ev.ValueStack.push(100.0 + i);
        // Depth 1 with SavedValueTop marks the call's kept values, so the evaluation starts above
        // slot saved_top.
        ev.NestedRunDepth = 1;
        ev.SavedValueTop = saved_top;
        ev.SavedStringTop = 0;
        return outcome_of(0, decoded);
    }
};

// Builds the literals 0, 1, ..., count - 1, each of which pushes one value.
Bytes pushes(int count) {
    Bytes code;
    for (int i = 0; i < count; ++i)
        code = code + integer(static_cast<std::int16_t>(i));
    return code;
}

struct DamagedCase {
    // Used as the test's name, so it holds only letters and digits.
    std::string name;
    Bytes code;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodedMatchesInPlace : public DecodedExpressionTest,
                              public ::testing::WithParamInterface<DamagedCase> {
  protected:
    // Gives the cases a string at offset 8 and the double 2.5 at offset 16 for their variable
    // references, then loads the case's code.
    void SetUp() override {
        set_string_variable(8, "pool");
        store_number(rt, TYPE_DOUBLE, 16, 2.5);
        load(GetParam().code);
    }
};

// Twice decoded (decoding, then from what was kept) and once in place: the same outcome.
TEST_P(DecodedMatchesInPlace, EvenForDamagedCode) {
    // The first decoded run builds the steps, the second must match it from what was kept, and the
    // walk in place must match both.
    const Outcome first = outcome_of(0, true);
    EXPECT_EQ(outcome_of(0, true), first);
    EXPECT_EQ(outcome_of(0, false), first);
}

TEST_P(DecodedMatchesInPlace, InsideAUserFunctionCall) {
    // Saved top 2 leaves slots 1 and 2 as the values the call keeps.
    const Outcome first = in_a_call(2, true);
    EXPECT_EQ(in_a_call(2, true), first);
    EXPECT_EQ(in_a_call(2, false), first);
}

// Pure arithmetic near the top of the ValueStack inside a call: what does not fit raises
// the overflow as the walk does.
TEST_F(DecodedExpressionTest, ArithmeticNearTheTopInsideACall) {
    const Bytes codes[] = {
        integer(1) + integer(2) + op('+') + end(),
        integer(1) + integer(2) + integer(3) + op('*') + op('+') + end(),
        integer(4) + integer(2) + op('-') + integer(3) + op('*') + end(),
    };
    for (const Bytes& code : codes) {
        load(code);
        // Saved tops from 45 up to the last slot leave little or no room, so a push or result that
        // does not fit must fail the same way in both modes.
        for (std::uint16_t top = 45; top < ValueStack::kSlots; ++top) {
            EXPECT_EQ(in_a_call(top, true), in_a_call(top, false)) << "saved top " << top;
        }
    }
}

std::string damaged_name(const ::testing::TestParamInfo<DamagedCase>& info) {
    return info.param.name;
}

// Most codes end with end(); the cut-short cases stop inside an element instead. TooManyPushes
// pushes 60 values, and ArithmeticFillingTheStack and ArithmeticOneBeyondTheStack differ by a
// single push.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedMatchesInPlace,
    ::testing::Values(
        DamagedCase{"EveryKindOfElement", variable(TYPE_DOUBLE, 16) + integer(3) + op('*') +
                                              text("ab") + variable(TYPE_STRING, 8) + op('+') +
                                              integer(2) + integer(1) + function(1) + number(0.5) +
                                              op('n') + integer(1) + element(TYPE_DOUBLE, 16, {9}) +
                                              op('-') + end()},
        DamagedCase{"VariableSubtypeZeroSetsTheNumericContext",
                    text("x") + Bytes{1, 0} + integer(4) + end()},
        DamagedCase{"UnknownSubtypesAreReadAsClassBytes",
                    Bytes{1, 9} + Bytes{2, 0} + Bytes{2, 7} + integer(5) + end()},
        DamagedCase{"VariablesOutsideTheBlock",
                    variable(TYPE_DOUBLE, 250) + variable(TYPE_INTEGER, 255) +
                        variable(TYPE_STRING, 254) + element(TYPE_LONG, 254, {1}) + end()},
        DamagedCase{"UnknownFunctionsAndOperators", integer(1) + function(200) + function(0) +
                                                        op('~') + text("a") + op('*') + end()},
        DamagedCase{"StringOperatorsWithoutTwoStrings", text("a") + op('+') + op('<') + end()},
        DamagedCase{"BinaryOperatorOnOneValue", integer(7) + op('-') + op('/') + end()},
        DamagedCase{"TooManyPushes", pushes(60) + end()},
        // After a string the steps run one by one, numeric operators told apart included.
        DamagedCase{"OperatorsToldApartBesideAString", variable(TYPE_STRING, 8) + integer(7) +
                                                           integer(3) + op('%') + integer(1) +
                                                           op('<') + variable(TYPE_DOUBLE, 16) +
                                                           op('*') + integer(2) + op('-') + end()},
        DamagedCase{"QuotientByZeroBesideAString",
                    variable(TYPE_STRING, 8) + integer(1) + integer(0) + op('/') + end()},
        DamagedCase{"ProductOverflowsBesideAString",
                    variable(TYPE_STRING, 8) + number(1e308) + number(1e308) + op('*') + end()},
        DamagedCase{"OperatorToldApartOnOneValueBesideAString",
                    variable(TYPE_STRING, 8) + integer(7) + op('-') + end()},
        // Arithmetic alone runs on a stack of its own while the ValueStack has room.
        DamagedCase{"ArithmeticFillingTheStack", pushes(49) + op('+') + end()},
        DamagedCase{"ArithmeticOneBeyondTheStack", pushes(50) + op('+') + end()},
        DamagedCase{"ArithmeticLeavingTwoValues", integer(1) + integer(2) + end()},
        DamagedCase{"EveryOperatorOnNumbers",
                    variable(TYPE_DOUBLE, 16) + integer(3) + op('+') + integer(2) + op('-') +
                        integer(4) + op('*') + integer(3) + op('/') + integer(2) + op('^') +
                        integer(5) + op('%') + integer(6) + op('&') + integer(9) + op('|') +
                        integer(3) + op('\\') + integer(1) + op('?') + integer(2) + op('$') +
                        op('!') + op('n') + integer(1) + op('<') + integer(2) + op('>') +
                        integer(0) + op('=') + integer(0) + op('#') + integer(1) + op('L') +
                        integer(1) + op('G') + end()},
        DamagedCase{"QuotientByZeroInArithmetic",
                    integer(1) + integer(0) + op('/') + integer(2) + op('+') + end()},
        DamagedCase{"ProductOverflowsInArithmetic",
                    number(1e308) + number(1e308) + op('*') + integer(1) + op('+') + end()},
        DamagedCase{"QuotientByZeroInABinary", integer(1) + integer(0) + op('/') + end()},
        DamagedCase{"SumOverflowsInABinary", number(1e308) + number(1e308) + op('+') + end()},
        // Three values and two operators, either way round, faulting in either operator.
        DamagedCase{"QuotientByZeroInTheInnerOperatorOfATernary",
                    integer(5) + integer(1) + integer(0) + op('/') + op('+') + end()},
        DamagedCase{"QuotientByZeroInTheOuterOperatorOfATernary",
                    integer(1) + integer(2) + integer(2) + op('-') + op('/') + end()},
        DamagedCase{"ProductOverflowsInTheOuterOperatorOfATernary",
                    number(1e308) + integer(2) + op('+') + number(1e308) + op('*') + end()},
        DamagedCase{"QuotientByZeroInAChain", integer(4) + integer(2) + op('-') + integer(0) +
                                                  op('/') + integer(1) + op('+') + end()},
        DamagedCase{"AChainOfElementsAndOperators",
                    integer(3) + element(TYPE_DOUBLE, 16, {9}) + integer(2) + op('*') +
                        element(TYPE_INTEGER, 40, {}) + number(7) + op('%') + end()},
        DamagedCase{"AnElementOutsideTheBlockInAChain",
                    integer(40) + element(TYPE_DOUBLE, 16, {99}) + integer(1) + op('+') + end()},
        DamagedCase{
            "ARightTernaryOfARemainderAndAComparison",
            variable(TYPE_DOUBLE, 16) + integer(7) + integer(3) + op('%') + op('#') + end()},
        DamagedCase{
            "AChainOfAComparisonAndADifference",
            variable(TYPE_DOUBLE, 16) + integer(2) + op('L') + integer(9) + op('-') + end()},
        DamagedCase{"ElementsInArithmetic", integer(3) + element(TYPE_DOUBLE, 16, {9}) +
                                                integer(-1) + element(TYPE_INTEGER, 40, {}) +
                                                op('+') + number(70000) + op('%') +
                                                element(TYPE_SINGLE, 64, {3}) + op('*') + end()},
        DamagedCase{"AnElementOutsideTheBlockInArithmetic",
                    integer(1) + integer(40) + element(TYPE_DOUBLE, 16, {99}) + op('+') + end()},
        DamagedCase{"AnElementWithoutASubscript", element(TYPE_DOUBLE, 16, {9}) + end()},
        DamagedCase{"ContextWithoutAValueInArithmetic",
                    Bytes{1, 0} + integer(4) + integer(2) + op('-') + end()},
        DamagedCase{"StringLiteralRunsOffTheEnd", integer(1) + Bytes{2, 5, 'a', 'b'}},
        DamagedCase{"LongLiteralCutShort", Bytes{2, 4, 0, 0, 0, 0, 0, 0xF0}},
        DamagedCase{"ArrayReferenceCutShort", integer(1) + integer(2) + Bytes{1, 6, 4, 0, 0, 3}},
        DamagedCase{"LongStringLiteralKeepsItsFirst253Characters",
                    text(std::string(300, 'q')) + end()}),
    damaged_name);

// Each way the CodeBlock changes under an expression that was decoded before.
struct ChangeCase {
    std::string name;
    Bytes code;
    // Alters the runtime between two decoded evaluations of the same loaded code.
    void (*change)(Runtime& rt);
    // The last value on the ValueStack before the change.
    double before;
    // The last value after the change, which the decoded run must give and the walk in place must
    // match.
    double after;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodedAfterAChange : public DecodedExpressionTest,
                            public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DecodedAfterAChange, SeesTheNewCode) {
    const ChangeCase& c = GetParam();
    // The double 6 at offset 248 is read before TheVariableBlockShrunk cuts the block to 250
    // bytes; after that the 8 bytes from 248 no longer fit and the read gives 0.
    store_number(rt, TYPE_DOUBLE, 248, 6);
    load(c.code);
    // The first decoded run builds steps for the old code, so the checks below show those steps
    // are not used once the code or the block has changed.
    EXPECT_EQ(outcome_of(0, true).values.back(), c.before);
    c.change(rt);
    const Outcome decoded = outcome_of(0, true);
    EXPECT_EQ(decoded.values.back(), c.after);
    EXPECT_EQ(decoded, outcome_of(0, false));
}

std::string change_name(const ::testing::TestParamInfo<ChangeCase>& info) {
    return info.param.name;
}

// 7 < 2, whose operator byte lies at offset 8.
const Bytes kComparison = integer(7) + integer(2) + op('<') + end();

// Comparisons give 0 for false and -1 for true. Writing 'G' over the '<' at offset 8 turns the 0
// of 7 < 2 into -1, and writing 9 at offset 2 makes the literal read 9. A new CodeBlock holding 1
// + 2 gives 3, and writing '>' and then reloading kComparison must come back to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedAfterAChange,
    ::testing::Values(
        // The FOR direction byte and RESUME without an error write single bytes.
        ChangeCase{"AByteWritten", kComparison,
                   [](Runtime& rt) { rt.program.Code.set_byte(8, 'G'); }, 0.0, -1.0},
        ChangeCase{"ALiteralRewritten", integer(7) + end(),
                   [](Runtime& rt) { rt.program.Code.set_byte(2, 9); }, 7.0, 9.0},
        // RUN and CHAIN put another program in the CodeBlock's place.
        ChangeCase{"AnotherProgramLoaded", kComparison,
                   [](Runtime& rt) {
                       rt.program.Code = CodeBlock(integer(1) + integer(2) + op('+') + end());
                   },
                   0.0, 3.0},
        ChangeCase{"TheSameProgramLoadedAgainAfterAWrite", kComparison,
                   [](Runtime& rt) {
                       rt.program.Code.set_byte(8, '>');
                       rt.program.Code = CodeBlock(kComparison);
                   },
                   0.0, 0.0},
        // A smaller VariableBlock: the variable now lies outside it.
        ChangeCase{"TheVariableBlockShrunk", variable(TYPE_DOUBLE, 248) + end(),
                   [](Runtime& rt) { rt.program.VariableBlock.resize(250); }, 6.0, 0.0}),
    change_name);

TEST_F(DecodedExpressionTest, WritingTheSameByteKeepsWhatWasDecoded) {
    load(kComparison);
    // Writing the byte already there, or writing at offset 500 beyond the code, must leave the
    // generation unchanged; only a changed byte moves it.
    const std::uint64_t generation = rt.program.Code.generation();
    rt.program.Code.set_byte(8, '<');
    rt.program.Code.set_byte(500, 'G');  // outside: dropped
    EXPECT_EQ(rt.program.Code.generation(), generation);
    rt.program.Code.set_byte(8, '>');
    EXPECT_NE(rt.program.Code.generation(), generation);
}

// Expressions of single-byte operators decode into the most steps per byte; started at
// every offset they would take far more than the allowance, so the later ones are walked
// in place, with the same results.
TEST_F(DecodedExpressionTest, DecodedFormStaysWithinItsAllowance) {
    // Even i appends '+' and odd i appends 'n', so 400 single-byte operators follow two literals.
    Bytes code = integer(1) + integer(2);
    for (int i = 0; i < 400; ++i)
        code = code + op(i % 2 ? 'n' : '+');
    code = code + end();
    expect_every_start_as_walked(code);
}

// Chains inside an expression that is not pure arithmetic take a leading step and a copy
// each; started at every offset, the later expressions run out of the allowance while
// their chains are being led, and are kept as they were decoded, with the same results.
TEST_F(DecodedExpressionTest, ChainsLedWithinTheAllowance) {
    // The leading string keeps the expression from being pure arithmetic, and each of the 40
    // repeats adds a literal, a variable and two operators.
    Bytes code = text("x");
    for (int i = 0; i < 40; ++i)
        code = code + integer(1) + variable(TYPE_DOUBLE, 16) + op('+') + integer(3) + op('*');
    code = code + end();
    expect_every_start_as_walked(code);
}

// Which expressions run as arithmetic straight on the ValueStack or, short, without it,
// and what they hold at most.
TEST_F(DecodedExpressionTest, ArithmeticIsToldApartFromTheRest) {
    // Expected gives pure, shape, reached and left. Reached is the most values held at once:
    // LoadsAndOperators holds two loads and a literal before '*' and '+' fold them to 1.
    // TwoValuesLeft still holds 2 after 'n' negates the top.
    struct Case {
        const char* name;
        Bytes code;
        Arithmetic expected;
    };
    const Case cases[] = {
        {"LoadsAndOperators",
         variable(TYPE_DOUBLE, 16) + variable(TYPE_INTEGER, 0) + integer(2) + op('*') + op('+') +
             end(),
         {true, Shape::RightTernary, 3, 1}},
        {"AChain",
         integer(7) + integer(2) + op('-') + variable(TYPE_DOUBLE, 16) + op('<') + end(),
         {true, Shape::Chain, 2, 1}},
        {"AChainOfElements",
         integer(1) + element(TYPE_LONG, 8, {4}) + element(TYPE_INTEGER, 40, {}) + integer(2) +
             op('*') + element(TYPE_DOUBLE, 16, {9}) + end(),
         {true, Shape::Chain, 2, 1}},
        {"ALoneLoad", variable(TYPE_SINGLE, 8) + end(), {true, Shape::Chain, 1, 1}},
        {"AnElementOfTheRightOperandIsStacked",
         integer(1) + integer(2) + element(TYPE_LONG, 8, {4}) + op('+') + end(),
         {true, Shape::Stacked, 2, 1}},
        {"ATernaryFollowedByAnOperatorLookedUpIsStacked",
         integer(1) + integer(2) + integer(3) + op('*') + op('+') + op('n') + end(),
         {true, Shape::Stacked, 3, 1}},
        {"ATernaryWithAnOperatorLookedUp",
         integer(1) + integer(2) + integer(3) + op('^') + op('+') + end(),
         {true, Shape::Stacked, 3, 1}},
        {"Negation", number(0.5) + op('n') + end(), {true, Shape::Stacked, 1, 1}},
        {"AComparison",
         variable(TYPE_SINGLE, 8) + number(2.5) + op('<') + end(),
         {true, Shape::Binary, 2, 1}},
        {"TwoValuesAndAnOperatorLookedUp",
         integer(7) + integer(2) + op('\\') + end(),
         {true, Shape::Stacked, 2, 1}},
        {"TwoValuesLeft", integer(7) + integer(2) + op('n') + end(), {true, Shape::Stacked, 2, 2}},
        {"ARemainder", integer(7) + integer(2) + op('%') + end(), {true, Shape::Binary, 2, 1}},
        {"AnElement",
         integer(1) + element(TYPE_LONG, 8, {4}) + integer(2) + op('*') + end(),
         {true, Shape::Chain, 2, 1}},
        {"AnElementOfTwoDimensions",
         integer(1) + integer(1) + element(TYPE_LONG, 8, {4, 4}) + end(),
         {}},
        {"AStringElement", integer(1) + element(TYPE_STRING, 8, {4}) + end(), {}},
        {"AVariableOutsideTheBlock", variable(TYPE_DOUBLE, 250) + end(), {}},
        {"AString", text("a") + end(), {}},
        {"AFunction", integer(1) + function(1) + end(), {}},
        {"AnOperatorWithoutOperands", integer(1) + op('+') + end(), {}},
        {"NothingLeft", end(), {}},
    };
    for (const Case& c : cases) {
        load(c.code);
        // The index of the step decoded for offset 0, negative when there is none; every case must
        // decode, pure arithmetic or not.
        const std::int64_t first = rt.evaluator.Decoded.find(rt.program.Code, kVariableSize, 0);
        ASSERT_GE(first, 0) << c.name;
        const Arithmetic got = DecodedExpressions::arithmetic(
            rt.evaluator.Decoded.step(static_cast<std::uint32_t>(first)));
        EXPECT_EQ(got.pure, c.expected.pure) << c.name;
        EXPECT_EQ(got.shape, c.expected.shape) << c.name;
        // Reached and left are compared only for the cases expected to be pure.
        if (c.expected.pure) {
            EXPECT_EQ(got.reached, c.expected.reached) << c.name;
            EXPECT_EQ(got.left, c.expected.left) << c.name;
        }
    }
}

}  // namespace
}  // namespace kova::testing
