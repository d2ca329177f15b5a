/*
 * Checks the kasm assembler against tables of small sources. Each parameterized suite feeds a
 * case's source to assemble() and compares the result with bytes that hex_bytes reads from hex, or
 * with the reported errors. Byte cases compare only the code block after the six-byte header, and
 * image cases compare the whole file, header included. Error cases check one error's line and a
 * part of its message. A last test shows that assembly goes on past faulty lines and reports each
 * one.
 */
#include <gtest/gtest.h>

#include "tests/kasm/case_support.h"
#include "tools/kasm/kasm.h"

namespace kasm {
namespace {

using test::hex_bytes;

// Every case here is a named piece of source.
template <typename Case>
requires requires(Case c) {
    c.source;
}
// One template serves BytesCase, ImageCase and ErrorCase, since each has a name and a source;
// gtest finds it by argument lookup to print a failing parameter.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << ": " << testing::PrintToString(c.source);
}

struct BytesCase {
    const char* name;
    const char* source;
    const char* code;  // the expected CodeBlock in hex; '|' only for reading
};

// Drops the six header bytes so the expectations hold only the code. It assumes the image is at
// least that long, which every byte case's source produces.
std::vector<std::uint8_t> code_block(const AssembleResult& result) {
    return {result.image.begin() + 6, result.image.end()};
}

class KasmAssembles : public testing::TestWithParam<BytesCase> {};

// The code block is compared only once assemble() reports success; on failure the first error's
// line and text are printed instead.
TEST_P(KasmAssembles, TheExpectedCodeBlock) {
    const AssembleResult result = assemble(GetParam().source);
    ASSERT_TRUE(result.ok()) << result.errors.front().line << ": " << result.errors.front().message;
    EXPECT_EQ(code_block(result), hex_bytes(GetParam().code));
}

// Words are little-endian: 0x1234 becomes 34 12 and the jump 0x0102 becomes 02 01, while a byte
// operand such as 'A' is the single byte 41.
INSTANTIATE_TEST_SUITE_P(
    KasmOperands, KasmAssembles,
    testing::Values(
        BytesCase{"ByteAndExpression", "OP_PSET 1 [2]", "65 01 | 02 01 02 00 00"},
        BytesCase{"CharacterAsByte", "OP_PSET 'A' ['B']", "65 41 | 02 01 42 00 00"},
        BytesCase{"Words", "OP_ZERO_FILL 4 0x1234", "2E 04 00 34 12"},
        BytesCase{"JumpNumber", "OP_GOTO 0x0102", "47 02 01"},
        BytesCase{"Typed", "OP_INCREMENT long@8 | OP_INCREMENT type(9)@3",
                  "22 02 08 00 | 22 09 03 00"},
        BytesCase{"SimpleVariableReference", "OP_READ string@20", "40 05 14 00"},
        BytesCase{"ArrayVariableReference", "OP_READ [1] int@100(99,4) | OP_READ [2] int@7() pad 9",
                  "40 06 02 01 01 00 00 01 64 00 02 63 00 04 00 00"
                  "| 40 06 02 01 02 00 00 01 07 00 00 09"},
        BytesCase{"Array", "OP_LET_ELEMENT [1] double@8(3) 2 [0]",
                  "6C 02 01 01 00 00 | 04 08 00 01 03 00 | 02 | 02 01 00 00 00"},
        BytesCase{"JumpList", "OP_ON_GOTO [1] (1, 0x200) | OP_ON_GOSUB [1] ()",
                  "04 02 01 01 00 00 02 01 00 00 02 | 05 02 01 01 00 00 00"},
        BytesCase{"RepeatedGroups", "OP_PRINT_USING [\"#\"] {[1]} {[2]} | OP_PRINT_USING [3]",
                  "55 02 05 23 00 00 | 45 02 01 01 00 00 | 45 02 01 02 00 00 | 55 02 01 03 00 00"},
        BytesCase{"OptionalGroup", "OP_LPRINT [1] {} | OP_LPRINT [2]",
                  "39 02 01 01 00 00 38 | 39 02 01 02 00 00"},
        BytesCase{"RequiredGroups", "OP_FIELD 1 [2] {[3] int@0} {[4] int@2} 5",
                  "66 01 02 01 02 00 00 | 21 02 01 03 00 00 01 00 00"
                  "| 21 02 01 04 00 00 01 02 00 | 05"},
        BytesCase{"SwitchCases", "OP_CONTROL 'X' [1] | OP_FUNCTION 1 int@4 | OP_FUNCTION 3",
                  "7A 58 02 01 01 00 00 | FB 01 01 04 00 | FB 03"},
        BytesCase{"SwitchWithoutSelector", "OP_FUNCTION | OP_END", "FB | 51"}),
    test::CaseName());

// Literals use the same little-endian layout: 70000& is 0x11170, written 70 11 01 00, and -2 is FE
// FF. Single and double literals are their IEEE bits, so 1.5! is written 00 00 C0 3F.
INSTANTIATE_TEST_SUITE_P(
    KasmElements, KasmAssembles,
    testing::Values(
        BytesCase{"Variables", "OP_EVAL [int@0 long@2 single@4 double@8 string@16]",
                  "81 01 01 00 00 01 02 02 00 01 03 04 00 01 04 08 00 01 05 10 00 00"},
        BytesCase{"ArrayElement", "OP_EVAL [1 int@100(99,4) type(9)@2()]",
                  "81 02 01 01 00 | 01 06 01 64 00 02 63 00 04 00 | 01 06 09 02 00 00 | 00"},
        BytesCase{"UserFunctionCall", "OP_EVAL [call(0x40, 2, 1)]", "81 01 07 02 01 40 00 00"},
        BytesCase{"Literals", "OP_EVAL [-2 70000& 1.5! -0.5# \"hi\"]",
                  "81 02 01 FE FF | 02 02 70 11 01 00 | 02 03 00 00 C0 3F"
                  "| 02 04 00 00 00 00 00 00 E0 BF | 02 05 68 69 00 | 00"},
        BytesCase{"Extremes", "OP_EVAL [-32768 32767 -2147483648& -0! 1e-45!]",
                  "81 02 01 00 80 | 02 01 FF 7F | 02 02 00 00 00 80 | 02 03 00 00 00 80"
                  "| 02 03 01 00 00 00 | 00"},
        BytesCase{"FloatBits", "OP_EVAL [single(0x7FC00001) double(0xFFF0000000000001)]",
                  "81 02 03 01 00 C0 7F | 02 04 01 00 00 00 00 00 F0 FF | 00"},
        BytesCase{"StringEscapes", R"(OP_EVAL ["\"\\\x01;'"])", "81 02 05 22 5C 01 3B 27 00 00"},
        BytesCase{"Functions", "OP_EVAL [FN_ABS fn(200) fn(0)]", "81 03 0A 03 C8 03 00 00"},
        BytesCase{"Operators", R"(OP_EVAL [+ - * / ^ % & | \ ? $ ! < > = # <= >= neg op(0x99)])",
                  "81 2B 2D 2A 2F 5E 25 26 7C 5C 3F 24 21 3C 3E 3D 23 4C 47 6E 99 00"},
        BytesCase{"NamedVariables", ".var N long 6\n.array M int 100 3,4\nOP_LET N [M() N]",
                  "4C 02 06 00 | 01 06 01 64 00 02 03 00 04 00 | 01 02 06 00 | 00"}),
    test::CaseName());

// A statement starts 01, followed by the offset of the next statement and the line number as
// words: 10 OP_END gives 01 06 00 0A 00, with the next statement at 6 and the second one's next
// offset at 12 (0C). A forward GOTO over a one-byte BEEP resolves to 4, the three GOTO bytes plus
// one. Each DATA line also carries a GOTO to that same next offset, jumping past its items.
INSTANTIATE_TEST_SUITE_P(
    KasmLabelsAndStatements, KasmAssembles,
    testing::Values(
        BytesCase{"BackwardLabel", "top: OP_BEEP | OP_GOTO top", "42 | 47 00 00"},
        BytesCase{"ForwardLabel", "OP_GOTO end | OP_BEEP\nend: OP_END", "47 04 00 | 42 | 51"},
        BytesCase{"LabelInsideExpression", "OP_FOR_DIRECTION [1] cmp | OP_EVAL [1 2 cmp: <=]",
                  "5A 02 01 01 00 00 11 00 | 81 02 01 01 00 02 01 02 00 4C 00"},
        BytesCase{"LabelAsCallBody", "OP_EVAL [call(body, 1, 0)]\nbody: OP_END",
                  "81 01 07 01 00 08 00 00 | 51"},
        BytesCase{"Statements", "10 OP_END\n20 OP_END", "01 06 00 0A 00 51 | 01 0C 00 14 00 51"},
        BytesCase{"ContinuationLine", "10 OP_BEEP\n   OP_END\n20",
                  "01 07 00 0A 00 42 51 | 01 0C 00 14 00"},
        BytesCase{"LabelledStatement", "10 OP_GOSUB sub\nsub:\n20 OP_RETURN 0",
                  "01 08 00 0A 00 53 08 00 | 01 10 00 14 00 52 00 00"},
        BytesCase{"NextOffsetOverride", "10@0x40 OP_END\n20@there\nthere: .byte 7",
                  "01 40 00 0A 00 51 | 01 0B 00 14 00 | 07"},
        BytesCase{"TwoDataGroups", "10 DATA 1, \"a\"\n20 DATA 2\n30 DATA",
                  "01 15 00 0A 00 | 47 15 00 | 02 01 01 00 00 | 02 05 61 00 00 | 00 1D 00"
                  "| 01 25 00 14 00 | 47 25 00 | 02 01 02 00 00 | 00 2D 00"
                  "| 01 30 00 1E 00 | 47 30 00 | 00 00 00"},
        BytesCase{"LabelInDataItem", "10 OP_RESTORE item\n20 DATA 1, item: 2 3 +",
                  "01 08 00 0A 00 5E 15 00 | 01 22 00 14 00 | 47 22 00 | 02 01 01 00 00"
                  "| 02 01 02 00 02 01 03 00 2B 00 | 00 00 00"},
        BytesCase{"RawBytesAndExpression", ".byte 1, 0xFF, 'a'\n.expr [1]",
                  "01 FF 61 | 02 01 01 00 00"},
        BytesCase{"RawBytesAsInstructions", "10 .byte 0xFF | OP_END | .byte 1, 2",
                  "01 09 00 0A 00 | FF | 51 | 01 02"}),
    test::CaseName());

// Unlike BytesCase, image holds the whole expected file in hex, header included.
struct ImageCase {
    const char* name;
    const char* source;
    const char* image;
};

class KasmBuildsImage : public testing::TestWithParam<ImageCase> {};

TEST_P(KasmBuildsImage, WithTheExpectedHeader) {
    const AssembleResult result = assemble(GetParam().source);
    ASSERT_TRUE(result.ok()) << result.errors.front().message;
    EXPECT_EQ(result.image, hex_bytes(GetParam().image));
}

// The header reads as three words, code size, variable size and data start: .variables 0x120 over
// two code bytes gives 02 00 | 20 01 | 00 00. With DATA, the data start is 14, past the six-byte
// first statement and the DATA line's five-byte header and three-byte GOTO. Trailer bytes are
// appended after the code, and .rawimage writes its bytes with no header at all.
INSTANTIATE_TEST_SUITE_P(
    KasmHeaders, KasmBuildsImage,
    testing::Values(
        ImageCase{"Empty", "", "00 00 00 00 00 00"},
        ImageCase{"Variables", ".variables 0x120\n.byte 1, 2", "02 00 20 01 00 00 | 01 02"},
        ImageCase{"DataStartIsTheFirstItem", "10 OP_END\n20 DATA 5",
                  "16 00 00 00 0E 00 | 01 06 00 0A 00 51 | 01 16 00 14 00 47 16 00"
                  "| 02 01 05 00 00 | 00 00 00"},
        ImageCase{"Overrides", ".datastart 5\n.codesize 9\n.byte 0xAA\n.trailer 1, 2\n.trailer 3",
                  "09 00 00 00 05 00 | AA | 01 02 03"},
        ImageCase{"DataStartLabel", ".datastart here\n.byte 0\nhere: .byte 0",
                  "02 00 00 00 01 00 | 00 00"},
        ImageCase{"RawImage", ".rawimage 1, 2, 3", "01 02 03"},
        ImageCase{"EmptyRawImage", ".rawimage", ""}),
    test::CaseName());

// line counts source lines from 1, blank lines included; message only has to appear somewhere in
// the reported text.
struct ErrorCase {
    const char* name;
    const char* source;
    int line;
    const char* message;  // a part of the message
};

class KasmRejects : public testing::TestWithParam<ErrorCase> {};

// Each case must yield exactly one error, so a fault that also set off follow-on errors would fail
// here.
TEST_P(KasmRejects, WithTheLineAndReason) {
    const AssembleResult result = assemble(GetParam().source);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].line, GetParam().line);
    EXPECT_NE(result.errors[0].message.find(GetParam().message), std::string::npos)
        << result.errors[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    KasmCases, KasmRejects,
    testing::Values(
        ErrorCase{"UnknownOpcode", "10 OP_BEEP\n20 OP_NOPE", 2, "unknown opcode \"OP_NOPE\""},
        ErrorCase{"MissingOperand", "\n\n10 OP_LET int@0", 3, "expected '['"},
        ErrorCase{"ExtraOperand", "OP_END 5", 1, "unexpected \"5\""},
        ErrorCase{"UndefinedLabel", "OP_BEEP\nOP_GOTO nowhere", 2, "undefined label \"nowhere\""},
        ErrorCase{"UndefinedOverrideLabel", "10@gone OP_END", 1, "undefined label \"gone\""},
        ErrorCase{"DuplicateLabel", "x: OP_END\nx: OP_END", 2, "defined twice"},
        ErrorCase{"IntegerOutOfRange", "OP_EVAL [32768]", 1, "integer literal out of range"},
        ErrorCase{"LongOutOfRange", "OP_EVAL [2147483648&]", 1, "long literal out of range"},
        ErrorCase{"ByteOutOfRange", "OP_PSET 256 [1]", 1, "out of range 0 to 255"},
        ErrorCase{"FractionWithoutSuffix", "OP_EVAL [1.5]", 1, "needs a suffix"},
        ErrorCase{"UnknownSelector", "OP_FUNCTION 9", 1, "selector 9"},
        ErrorCase{"MissingRequiredGroup", "OP_FIELD 1 [2] 5", 1, "expected a group"},
        ErrorCase{"ArrayWhereVariable", "OP_READ int@0(3)", 1, "expected a variable"},
        ErrorCase{"ClassByteAsOperator", "OP_EVAL [op(2)]", 1, "out of range 4 to 255"},
        ErrorCase{"UnknownElement", "OP_EVAL [FN_NOPE]", 1, "unknown element"},
        ErrorCase{"UnterminatedString", "OP_EVAL [\"abc]", 1, "unterminated string"},
        ErrorCase{"ZeroInString", R"(OP_EVAL ["a\x00"])", 1, "0 byte"},
        ErrorCase{"EmptyDataItem", "10 DATA 1,,2", 1, "empty DATA item"},
        ErrorCase{"ReservedVariableName", ".var neg int 0", 1, "cannot name a variable"},
        ErrorCase{"UnknownDirective", ".frob 1", 1, "unknown directive"},
        ErrorCase{"RawImageWithCode", ".rawimage 1\nOP_END", 2, "cannot be combined"}),
    test::CaseName());

TEST(KasmRejects, EveryFaultyLineAndGoesOn) {
    const AssembleResult result = assemble("OP_NOPE\n10 OP_END\nOP_EVAL [99999]\nOP_GOTO x\n");
    ASSERT_EQ(result.errors.size(), 3u);
    EXPECT_EQ(result.errors[0].line, 1);
    EXPECT_EQ(result.errors[1].line, 3);
    EXPECT_EQ(result.errors[2].line, 4);
}

}  // namespace
}  // namespace kasm
