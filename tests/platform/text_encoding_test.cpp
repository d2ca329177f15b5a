// Conversions between the ANSI and OEM code pages and UTF-8.
#include "platform/kernel/text_encoding.h"

#include <gtest/gtest.h>

#include "tests/support/case_names.h"

namespace platform {
namespace {

struct CodePageCase {
    std::uint8_t ansi;
    std::uint8_t oem;
};

void PrintTo(const CodePageCase& c, std::ostream* os) {
    *os << "ANSI " << int{c.ansi} << " OEM " << int{c.oem};
}

class AnsiToOemCase : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(AnsiToOemCase, FindsTheSameOrTheNearestCharacter) {
    EXPECT_EQ(ansi_to_oem(GetParam().ansi), GetParam().oem);
}

INSTANTIATE_TEST_SUITE_P(Characters, AnsiToOemCase,
                         ::testing::Values(CodePageCase{'A', 'A'}, CodePageCase{'\r', '\r'},
                                           CodePageCase{0xE9, 0x82},  // e acute
                                           CodePageCase{0xC4, 0x8E},  // A diaeresis
                                           CodePageCase{0xC0, 'A'},   // A grave: not in 437
                                           CodePageCase{0xA3, 0x9C},  // pound sign
                                           CodePageCase{0x80, '?'}),
                         kova::testing::CaseName());  // euro sign

TEST(TextEncoding, OemDrawingCharactersAndControlSymbols) {
    EXPECT_EQ(oem_to_utf8("\xDC\xC9\x01"), "\u2584\u2554\u263A");
    EXPECT_EQ(oem_to_ansi(0x82), 0xE9);
    EXPECT_EQ(oem_to_ansi(0xC4), '-');  // a line stands in for the box drawing
    EXPECT_EQ(oem_to_ansi(0xB1), '#');
}

TEST(TextEncoding, Utf8ToAnsiKeepsWindows1252AndMarksTheRest) {
    EXPECT_EQ(utf8_to_ansi("caf\u00e9 \u20ac \u4e2d"), "caf\xE9 \x80 ?");
    EXPECT_EQ(utf8_to_ansi("\xFF"), "?");  // not UTF-8 at all
    std::string text = "\xE9t\xE9";
    AnsiToOem(text);
    EXPECT_EQ(text, "\x82t\x82");
    OemToAnsi(text);
    EXPECT_EQ(text, "\xE9t\xE9");
}

TEST(TextEncoding, FileNamesBetweenCodePage437AndUtf8) {
    EXPECT_EQ(oem_name_to_utf8("\x82t\x82\x01.TXT"), "\u00e9t\u00e9\x01.TXT");
    EXPECT_EQ(utf8_name_to_oem("\u00e9t\u00e9~.txt"), "\x82t\x82~.txt");
    EXPECT_EQ(utf8_name_to_oem("\u65e5.txt"), std::nullopt);  // no byte in the code page
    EXPECT_EQ(utf8_name_to_oem("\u263A"), std::nullopt);      // a screen symbol, not a letter
    EXPECT_EQ(utf8_name_to_oem("a\xC3"), std::nullopt);       // cut-off UTF-8
    EXPECT_EQ(oem_upper(0x82), 0x90);
    EXPECT_EQ(oem_upper(0xA0), 0xA0);  // a acute has no capital in the code page
}

}  // namespace
}  // namespace platform
