// Data files as programs find them, damaged included: every reader of file contents takes
// them without a crash and gives what the bytes hold, up to where they end.
#include <gtest/gtest.h>

#include <string>

#include "screen/text_screen.h"
#include "tests/support/session.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {
namespace {

using namespace std::string_literals;

// Reads DATA.TXT with INPUT # item by item to its end (long items show their length),
// then again with LINE INPUT # (the lengths of the lines).
constexpr const char* kTextReader = R"KAS(
    .variables 8
    .var S string 0
    10 OP_ON_ERROR handler
    20 OP_OPEN ["I"] [1] ["data.txt"] [0]
    items:
    30 OP_JUMP_IF_FALSE [1 FN_EOF 0 =] lines
    40 OP_SELECT_FILE [1] | OP_INPUT_FILE S | OP_JUMP_IF_FALSE [S FN_LEN 20 <] long
    42 OP_PRINT_ITEM ["[" S + "]" +] | OP_GOTO items
    long:
    44 OP_PRINT_ITEM ["<" S FN_LEN FN_STR + ">" +] | OP_GOTO items
    lines:
    50 OP_CLOSE [1] | OP_PRINT_NEWLINE | OP_OPEN ["I"] [1] ["data.txt"] [0]
    more:
    60 OP_JUMP_IF_FALSE [1 FN_EOF 0 =] done
    70 OP_SELECT_FILE [1] | OP_LINE_INPUT_FILE S | OP_PRINT_ITEM ["(" S FN_LEN FN_STR + ")" +] | OP_GOTO more
    done:
    80 OP_END
    handler:
    90 OP_PRINT_ITEM [FN_ERR] | OP_RESUME 0xFFFF
)KAS";

// Reads DATA.TXT as records of 8 bytes and as a KeyedFile of 8-byte records.
constexpr const char* kRecordReader = R"KAS(
    .variables 8
    .var A string 0
    10 OP_ON_ERROR handler
    20 OP_OPEN ["R"] [1] ["data.txt"] [8] | OP_FIELD 0 [1] {[8] A} 0
    30 OP_GET [1] [1] | OP_PRINT_ITEM ["[" A + "]" +]
    40 OP_GET [1] [2] | OP_PRINT_ITEM ["[" A + "]" +] | OP_PRINT_ITEM [1 FN_LOF]
    50 OP_CLOSE [1] | OP_PRINT_ITEM [8 "data.txt" "KEY1" FN_KEY_SEARCH] | OP_PRINT_ITEM [8 "data.txt" "ZZZZ" FN_KEY_SCAN]
    60 OP_END
    handler:
    70 OP_PRINT_ITEM [FN_ERR] | OP_RESUME 0xFFFF
)KAS";

struct DamagedCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> text_screen;
    std::vector<std::string> record_screen;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// The rows of the text screen as the bytes the program wrote, without trailing blanks
// and without the empty rows at the end.
std::vector<std::string> screen_bytes(const TextScreenState& screen) {
    std::vector<std::string> rows;
    for (int row = 0; row < screen.LastRow; ++row) {
        const auto* start = screen.TextBuffer.data() + row * kTextColumns;
        std::string text(start, start + kTextColumns);
        rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    return rows;
}

std::vector<std::string> screen_after(const char* program, const std::string& bytes) {
    TempFolder drive_c;
    drive_c.write("DATA.TXT", bytes);
    Session session;
    EXPECT_TRUE(session.start_image(assemble_or_fail(program)));
    session.use_drive_c(drive_c.path().string());
    EXPECT_TRUE(session.run_at_most(100000)) << "the program did not end";
    return screen_bytes(session.rt().screen);
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsReadUpToItsEnd) {
    EXPECT_EQ(screen_after(kTextReader, GetParam().bytes), GetParam().text_screen);
    EXPECT_EQ(screen_after(kRecordReader, GetParam().bytes), GetParam().record_screen);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, DamagedFile,
    ::testing::Values(
        DamagedCase{"Empty", ""s, {"[]", "( 0)"}, {"[\0\0\0\0\0\0\0\0][\0\0\0\0\0\0\0\0] 0 0 0"s}},
        DamagedCase{"UnclosedQuote",
                    "\"abc,def\r\nghi"s,
                    {"[abc][def][ghi]", "( 8)( 3)"},
                    {"[\"abc,def][\r\nghidef] 13-2 0"}},
        DamagedCase{"ZeroBytes",
                    "a\0b,c\r\n\0\0\0"s,
                    {"[a\0b][c][\0\0\0]"s, "( 5)( 3)"},
                    {"[a\0b,c\r\n\0][\0\0b,c\r\n\0] 10-1 0"s}},
        DamagedCase{"CtrlZInside",
                    "one\r\ntwo\x1Athree\r\n"s,
                    {"[one][two]", "( 3)( 3)"},
                    {"[one\r\ntwo][\x1Athree\r\n] 16-1 0"}},
        DamagedCase{"LoneCarriageReturns",
                    "a\rb\rc"s,
                    {"[a\rb\rc]", "( 5)"},
                    {"[a\rb\rc\0\0\0][a\rb\rc\0\0\0] 5 0 0"s}},
        DamagedCase{"HalfARecord",
                    "KEY1\x05\0\0\0ABC"s,
                    {"[KEY1\x05\0\0\0ABC]"s, "( 11)"},
                    {"[KEY1\x05\0\0\0][ABC1\x05\0\0\0] 11 5 0"s}},
        DamagedCase{"LongLine",
                    std::string(600, 'x') + "\r\n",
                    {"< 255>< 255>< 90>", "( 254)( 254)( 90)( 0)"},
                    {"[xxxxxxxx][xxxxxxxx] 602-1 0"}},
        DamagedCase{"BinaryNoise",
                    "\xFF\xFE\x80\r\r\n\n,,\"\x1A"s,
                    {"[\xFF\xFE\x80\r][][][][]", "( 4)( 0)( 3)"},
                    {"[\xFF\xFE\x80\r\r\n\n,][,\"\x1A\r\r\n\n,] 11-1 0"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace kova::testing
