// User-defined functions run whole programs: the call element starts the body in a
// nested run inside the FunctionDialog and the result takes the arguments' place.
#include <gtest/gtest.h>

#include "tests/expressions/expression_code.h"
#include "tests/support/image_bytes.h"

namespace kova::testing {
namespace {

constexpr std::uint8_t kFunction = 251;
constexpr std::uint8_t kLet = 76;
constexpr std::uint8_t kGoto = 71;
constexpr std::uint8_t kJumpIfFalse = 87;

// Variables of the programs below.
constexpr std::uint16_t kDone = 0;       // integer, set when the checks may be read
constexpr std::uint16_t kParameter = 8;  // double N of FNDBL
constexpr std::uint16_t kFactorialParameter = 16;
constexpr std::uint16_t kTextParameter = 24;  // string T$ of FNTWICE$
constexpr std::uint16_t kQuadParameter = 32;
constexpr std::uint16_t kResults = 64;  // doubles, then strings from kStringResults
constexpr std::uint16_t kStringResults = 160;

// Lays out a program whose statements may name offsets of later ones.
class Program {
  public:
    std::uint16_t here() const { return static_cast<std::uint16_t>(code_.size()); }
    void statement(const Bytes& body) { code_ = code_ + Bytes{1} + word(0) + word(++line_) + body; }
    // A statement whose bytes hold a u16 placeholder at `hole`, filled by `resolve`.
    std::size_t forward(const Bytes& body, std::size_t hole) {
        statement(body);
        return code_.size() - body.size() + hole;
    }
    void resolve(std::size_t at, std::uint16_t offset) {
        code_[at] = static_cast<std::uint8_t>(offset);
        code_[at + 1] = static_cast<std::uint8_t>(offset >> 8);
    }
    const Bytes& code() const { return code_; }

  private:
    Bytes code_;
    std::uint16_t line_ = 0;
};

Bytes call(std::uint8_t kind, std::uint8_t arguments, std::uint16_t body) {
    return Bytes{1, 7, kind, arguments} + word(body);
}
Bytes bind(std::uint8_t type, std::uint16_t offset) {
    return Bytes{kFunction, 1, type} + word(offset);
}
Bytes result(const Bytes& expression) {
    return Bytes{kFunction, 2} + expression;
}
const Bytes kReturn{kFunction, 3};
Bytes let(std::uint8_t type, std::uint16_t offset, const Bytes& expression) {
    return Bytes{kLet, type} + word(offset) + expression;
}

// The functions come first, behind a GOTO to the main statements.
class UserFunction : public ::testing::Test {
  protected:
    UserFunction() {
        skip_ = p_.forward(Bytes{kGoto, 0, 0}, 1);

        dbl_ = p_.here();
        p_.statement(bind(TYPE_DOUBLE, kParameter));
        p_.statement(result(variable(TYPE_DOUBLE, kParameter) + variable(TYPE_DOUBLE, kParameter) +
                            op('+') + end()));
        p_.statement(kReturn);

        factorial_ = p_.here();
        p_.statement(bind(TYPE_DOUBLE, kFactorialParameter));
        const std::size_t base_case =
            p_.forward(Bytes{kJumpIfFalse} + variable(TYPE_DOUBLE, kFactorialParameter) +
                           integer(1) + op('>') + end() + word(0),
                       11);
        p_.statement(result(variable(TYPE_DOUBLE, kFactorialParameter) +
                            variable(TYPE_DOUBLE, kFactorialParameter) + integer(1) + op('-') +
                            call(0, 1, factorial_) + op('*') + end()));
        p_.statement(kReturn);
        p_.resolve(base_case, p_.here());
        p_.statement(result(integer(1) + end()));
        p_.statement(kReturn);

        twice_ = p_.here();
        p_.statement(bind(TYPE_STRING, kTextParameter));
        p_.statement(result(variable(TYPE_STRING, kTextParameter) +
                            variable(TYPE_STRING, kTextParameter) + op('+') + end()));
        p_.statement(kReturn);

        quad_ = p_.here();
        p_.statement(bind(TYPE_INTEGER, kQuadParameter));
        p_.statement(result(variable(TYPE_INTEGER, kQuadParameter) + call(0, 1, dbl_) +
                            call(0, 1, dbl_) + end()));
        p_.statement(kReturn);
    }

    // Runs the main statements, then reads the variables while the program waits in a loop.
    void run(const std::vector<Bytes>& main_statements) {
        p_.resolve(skip_, p_.here());
        for (const Bytes& statement : main_statements)
            p_.statement(statement);
        p_.statement(let(TYPE_INTEGER, kDone, integer(1) + end()));
        const std::uint16_t wait = p_.here();
        p_.statement(Bytes{kGoto} + word(wait));

        ASSERT_TRUE(session.start_image(image_of(p_.code(), 256)));
        for (int slice = 0; slice < 1000 && load_number(rt, TYPE_INTEGER, kDone) == 0; ++slice) {
            ASSERT_TRUE(session.pump_one()) << session.messages();
        }
        ASSERT_EQ(load_number(rt, TYPE_INTEGER, kDone), 1);
        EXPECT_EQ(rt.errors.ErrorCode, 0);
        EXPECT_EQ(rt.evaluator.NestedRunDepth, 0);
    }
    double number_at(int i) { return load_number(rt, TYPE_DOUBLE, kResults + 8 * i); }
    std::string string_at(int i) {
        const StringDescriptor d = load_descriptor(rt, kStringResults + 4 * i);
        const auto bytes = PoolString(rt, d.id, d.length);
        return {bytes.begin(), bytes.end()};
    }

    Session session;
    Runtime& rt = session.rt();
    Program p_;
    std::size_t skip_ = 0;
    std::uint16_t dbl_ = 0, factorial_ = 0, twice_ = 0, quad_ = 0;
};

TEST_F(UserFunction, ResultsTakeTheArgumentsPlaceAndEarlierValuesSurvive) {
    run({
        // 10 + FNDBL(5)
        let(TYPE_DOUBLE, kResults, integer(10) + integer(5) + call(0, 1, dbl_) + op('+') + end()),
        // 1 + FNDBL(2) * FNDBL(3)
        let(TYPE_DOUBLE, kResults + 8,
            integer(1) + integer(2) + call(0, 1, dbl_) + integer(3) + call(0, 1, dbl_) + op('*') +
                op('+') + end()),
        // FNDBL(FNDBL(3))
        let(TYPE_DOUBLE, kResults + 16, integer(3) + call(0, 1, dbl_) + call(0, 1, dbl_) + end()),
    });
    EXPECT_EQ(number_at(0), 20);
    EXPECT_EQ(number_at(1), 25);
    EXPECT_EQ(number_at(2), 12);
}

TEST_F(UserFunction, CallsRecurseAndNestInsideBodies) {
    run({
        let(TYPE_DOUBLE, kResults, integer(5) + call(0, 1, factorial_) + end()),
        // 100 + FNQUAD(2), whose body calls FNDBL twice
        let(TYPE_DOUBLE, kResults + 8,
            integer(100) + integer(2) + call(0, 1, quad_) + op('+') + end()),
    });
    EXPECT_EQ(number_at(0), 120);
    EXPECT_EQ(number_at(1), 108);
}

TEST_F(UserFunction, StringResultsStandBetweenTheirNeighbours) {
    run({
        // "<" + FNTWICE$("ab") + ">"
        let(TYPE_STRING, kStringResults,
            text("<") + text("ab") + call(1, 1, twice_) + op('+') + text(">") + op('+') + end()),
        // 7 - (FNTWICE$("x") = "xx"): the number pushed before a string call survives
        let(TYPE_DOUBLE, kResults,
            integer(7) + text("x") + call(1, 1, twice_) + text("xx") + op('=') + op('-') + end()),
    });
    EXPECT_EQ(string_at(0), "<abab>");
    EXPECT_EQ(number_at(0), 8);
}

// F starts a timer that is due at once and loops until its handler has run: the call
// began without the FunctionDialog, so the dialog must carry the body on once it yields.
// (Only on the real clock: the virtual one stands still while a program is busy.)
TEST(UserFunctionOnTheRealClock, ABodyThatYieldsGoesOnInsideTheDialog) {
    Session session({}, Session::Time::Real);
    EXPECT_EQ(session.run_source(R"(
        .variables 16
        .var T double 0
        .var S double 8
        10 OP_ON_TIMER [0] tick
        20 OP_LET S [call(f, 0, 0) 1 +]
        30 OP_ERROR [S]
        f:
        100 OP_TIMER_ON
        wait:
        110 OP_JUMP_IF_FALSE [T] wait
        120 OP_FUNCTION 2 [T 41 +]
        130 OP_FUNCTION 3
        tick:
        200 OP_TIMER_OFF | OP_LET T [1] | OP_RETURN 0
    )"),
              1);
    EXPECT_EQ(session.messages(), probe_message(30, 43));
    EXPECT_EQ(session.rt().evaluator.NestedRunDepth, 0);
}

TEST(UserFunctionErrors, AnErrorInsideTheBodyIsReportedOnce) {
    Program p;
    const std::size_t skip = p.forward(Bytes{kGoto, 0, 0}, 1);
    const std::uint16_t divide = p.here();
    p.statement(bind(TYPE_DOUBLE, kParameter));
    p.statement(result(integer(1) + variable(TYPE_DOUBLE, kParameter) + op('/') + end()));
    p.statement(kReturn);
    p.resolve(skip, p.here());
    p.statement(let(TYPE_DOUBLE, kResults, integer(0) + call(0, 1, divide) + end()));
    p.statement(Bytes{81});
    Session session;
    EXPECT_EQ(session.run_image(image_of(p.code(), 256)), 1);
    EXPECT_EQ(session.messages(),
              "MessageBox [*** RUNTIME ERROR ***]: Error Line/Code 3/11 : Divide by zero error\n");
}

}  // namespace
}  // namespace kova::testing
