// The disassembler's text for images kasm can describe: assembling it and disassembling the
// result gives the same text back.
#include <gtest/gtest.h>

#include "tests/kasm/case_support.h"
#include "tools/kasm/kasm.h"

namespace kasm {
namespace {

// One listing to check. name is what gtest shows for the case. text is the exact source, blank
// lines and final newline included, because the test compares it whole against the disassembler's
// output.
struct ListingCase {
    const char* name;
    const char* text;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.name;
}

class KasmListing : public testing::TestWithParam<ListingCase> {};

TEST_P(KasmListing, ReadsBackAsItself) {
    // Assembly must succeed first. The streamed message, which reads errors.front(), is only
    // evaluated when the assertion fails.
    const AssembleResult result = assemble(GetParam().text);
    ASSERT_TRUE(result.ok()) << result.errors.front().line << ": " << result.errors.front().message;
    // Round trip in text: the listing printed for the assembled image must equal the source
    // character for character.
    EXPECT_EQ(disassemble(result.image), GetParam().text);
}

// The cases run from a whole program, through operand forms and DATA lines, to damaged and
// truncated images with their .byte and .trailer lines, and raw images of three bytes and of none.
INSTANTIATE_TEST_SUITE_P(KasmCases, KasmListing,
                         testing::Values(ListingCase{"Program", R"(.variables 16

10 OP_LET int@0 [1] | OP_FOR_DIRECTION [int@0 10] L003F
L001A:
20 OP_PRINT_ITEM [int@0 2 * FN_ABS] | OP_PRINT_NEWLINE
30 OP_INCREMENT int@0 | OP_JUMP_IF_TRUE [int@0 10 L003F: <=] L001A
40 OP_ON_GOSUB [int@0] (L001A, L0056, 0x0099) | OP_END
L0056:
50 OP_RETURN 0
)"},
                                         ListingCase{"Operands", R"(.variables 0

10 OP_PRINT_USING ["##.#"] {[1.5!]} {[-2.25e-10#]} | OP_LPRINT [string@4] {}
20 OP_FIELD 1 [2] {[3] string@0} 5 | OP_CONTROL 'E' 1 [2] [3] | OP_FUNCTION 1 type(9)@4
30 OP_SWAP [1] long@100(99,4) pad 3 [2] double@8() | OP_LET_ELEMENT [1] int@20(5) 2 [-32768]
40 OP_EVAL [call(L00AD, 1, 2) fn(200) op(0x99) neg <= >= single(0x7FC00001) "a\"\\\x01" -0#]
L00AD:
50 OP_FUNCTION 3 | OP_FUNCTION
)"},
                                         ListingCase{"Data", R"(.variables 0

10 OP_RESTORE L0032
20 DATA 1, "abc", 2.5#
30 DATA L0032: -7& 1 +
40 DATA
)"},
                                         ListingCase{"Damaged", R"(.variables 2
.datastart 0x0010

10@0x0040 OP_BEEP
    .byte 0x06, 0x00
    OP_END
    .byte 0x01, 0x02
.trailer 0x00
)"},
                                         ListingCase{"DataWithABrokenLink", R"(.variables 0

10 OP_GOTO L0010
    .expr [1]
    .byte 0x00, 0x44, 0x00
L0010:
20 DATA 2
)"},
                                         ListingCase{"Truncated", R"(.variables 0
.codesize 99

10 OP_LET int@0 [1]
    .byte 0x02, 0x01
)"},
                                         ListingCase{"ShortFile", ".rawimage 0x01, 0x02, 0x03\n"},
                                         ListingCase{"EmptyFile", ".rawimage\n"}),
                         test::CaseName());

}  // namespace
}  // namespace kasm
