// INI text read and changed as WIN.INI holds it, good and damaged.
#include "platform/kernel/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace platform {
namespace {

using namespace std::string_literals;

// A value of std::nullopt means no entry is expected to be found.
struct ReadCase {
    std::string name;
    std::string text;
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class IniRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheFirstMatch) {
    EXPECT_EQ(ini_value(GetParam().text, GetParam().section, GetParam().key), GetParam().value);
}

// Names compare regardless of case and of surrounding blanks; a value is trimmed and loses one
// pair of matching quotes; lines starting with a semicolon are comments, but a semicolon inside a
// value stays; only the first matching section and first matching key count. Damaged lines are
// skipped: an unclosed header starts no section and does not end the current one, and keys before
// any header belong to no section.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniRead,
    ::testing::Values(
        ReadCase{"plain", "[windows]\nDevice=PS,pscript,LPT1:\n", "windows", "Device",
                 "PS,pscript,LPT1:"},
        ReadCase{"any case", "[Windows]\ndevice=x\n", "WINDOWS", "DEVICE", "x"},
        ReadCase{"blanks dropped", "  [ windows ]  \n\t Device \t=  a b  \n", "windows", "Device",
                 "a b"},
        ReadCase{"blanks around the asked names", "[w]\nk=v\n", " w ", " k ", "v"},
        ReadCase{"cr lf", "[w]\r\nk=v\r\nj=u\r\n", "w", "j", "u"},
        ReadCase{"first key wins", "[w]\nk=1\nk=2\n", "w", "k", "1"},
        ReadCase{"first section wins", "[w]\nk=1\n[w]\nk=2\nj=3\n", "w", "j", std::nullopt},
        ReadCase{"quotes removed", "[w]\nk=\" a \"\n", "w", "k", " a "},
        ReadCase{"single quotes removed", "[w]\nk='a'\n", "w", "k", "a"},
        ReadCase{"unmatched quote kept", "[w]\nk=\"a\n", "w", "k", "\"a"},
        ReadCase{"a lone quote kept", "[w]\nk=\"\n", "w", "k", "\""},
        ReadCase{"comment", "[w]\n;k=1\n  ; k=2\nk=3\n", "w", "k", "3"},
        ReadCase{"semicolon inside a value", "[w]\nk=a;b\n", "w", "k", "a;b"},
        ReadCase{"empty value", "[w]\nk=\n", "w", "k", ""},
        ReadCase{"equals inside a value", "[w]\nk=a=b\n", "w", "k", "a=b"},
        ReadCase{"no line end at the end", "[w]\nk=v", "w", "k", "v"},
        ReadCase{"other section", "[a]\nk=1\n[b]\nk=2\n", "b", "k", "2"},
        ReadCase{"missing key", "[w]\nk=1\n", "w", "j", std::nullopt},
        ReadCase{"missing section", "[w]\nk=1\n", "v", "k", std::nullopt},
        ReadCase{"empty text", "", "w", "k", std::nullopt},
        // Damaged input.
        ReadCase{"key before any section", "k=1\n[w]\n", "w", "k", std::nullopt},
        ReadCase{"unclosed header is no section", "[w\nk=1\n", "w", "k", std::nullopt},
        ReadCase{"unclosed header keeps the section going", "[w]\n[x\nk=1\n", "w", "k", "1"},
        ReadCase{"text after the header", "[w] junk\nk=1\n", "w", "k", "1"},
        ReadCase{"line without equals", "[w]\ngarbage\nk=1\n", "w", "k", "1"},
        ReadCase{"empty key", "[w]\n=1\nk=2\n", "w", "", std::nullopt},
        ReadCase{"lone carriage return stays in the value", "[w]\nk=a\rb\n", "w", "k", "a\rb"},
        ReadCase{"zero bytes", "[w]\0\nk=a\0b\n"s, "w", "k", "a\0b"s},
        ReadCase{"bytes above 127", "[w]\n\xFF\xFE=\x80\x81\n", "w", "\xFF\xFE", "\x80\x81"},
        ReadCase{"empty section name", "[]\nk=1\n", "", "k", "1"},
        ReadCase{"long line", "[w]\nk=" + std::string(100000, 'x') + "\n", "w", "k",
                 std::string(100000, 'x')}));

// Entries come back in file order: the commented E is skipped, c's value is trimmed, and d is
// dropped because it repeats D regardless of case; F lies in another section.
TEST(IniRead, SectionListsEachKeyOnceInOrder) {
    const auto entries = ini_section("[Drives]\nD=/a\n;E=/b\nc = /c \nd=/d\n[x]\nF=/f\n", "drives");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "D");
    EXPECT_EQ(entries[0].value, "/a");
    EXPECT_EQ(entries[1].key, "c");
    EXPECT_EQ(entries[1].value, "/c");
    EXPECT_TRUE(ini_section("[x]\n", "Drives").empty());
}

// A result of std::nullopt means the write is refused and no text is produced.
struct WriteCase {
    std::string name;
    std::string text;
    std::string section;
    std::string key;
    std::string value;
    std::optional<std::string> result;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class IniWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWrite, ChangesOnlyTheEntry) {
    const WriteCase& c = GetParam();
    // Writes are refused when a name or the value holds a line feed or carriage return, the
    // section holds a closing bracket or is empty, or the key holds an equals sign, starts with a
    // semicolon or bracket, or is blank.
    const auto result = ini_with_value(c.text, c.section, c.key, c.value);
    EXPECT_EQ(result, c.result);
    if (result) {
        // After each accepted write, reading back the same section and key must give the written
        // value.
        EXPECT_EQ(ini_value(*result, c.section, c.key), c.value);
    }
}

// An existing entry is rewritten as key=value, with the key as asked and its old tail dropped. A
// new key goes straight after the section's last entry, ahead of blank and comment lines, and uses
// the file's own line ending. A new section goes at the end, closing an unfinished last line
// first. Damaged lines are kept as they are.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniWrite,
    ::testing::Values(
        WriteCase{"replaced in place", "; top\n[w]\n  K = old ; x\nj=1\n", "W", "k", "new",
                  "; top\n[w]\nk=new\nj=1\n"},
        WriteCase{"replaced keeping cr lf", "[w]\r\nk=old\r\nj=1\r\n", "w", "k", "new",
                  "[w]\r\nk=new\r\nj=1\r\n"},
        WriteCase{"new key after the last entry", "[w]\nk=1\n\n; note\n[v]\nx=2\n", "w", "j", "3",
                  "[w]\nk=1\nj=3\n\n; note\n[v]\nx=2\n"},
        WriteCase{"new key in an empty section", "[w]\n\n[v]\n", "w", "k", "1",
                  "[w]\nk=1\n\n[v]\n"},
        WriteCase{"new key ends as the file does", "[w]\r\nk=1\r\n", "w", "j", "2",
                  "[w]\r\nk=1\r\nj=2\r\n"},
        WriteCase{"new key after a last line without end", "[w]\nk=1", "w", "j", "2",
                  "[w]\nk=1\nj=2"},
        WriteCase{"new section at the end", "[w]\nk=1\n", "v", "j", "2", "[w]\nk=1\n[v]\nj=2\n"},
        WriteCase{"new section after a last line without end", "[w]\r\nk=1", "v", "j", "2",
                  "[w]\r\nk=1\r\n[v]\r\nj=2\r\n"},
        WriteCase{"new file", "", "v", "j", "2", "[v]\nj=2\n"},
        WriteCase{"damaged lines kept", "[w]\n\x01garbage\0\n[x\nk=1\n"s, "w", "k", "2",
                  "[w]\n\x01garbage\0\n[x\nk=2\n"s},
        WriteCase{"empty value", "[w]\nk=1\n", "w", "k", "", "[w]\nk=\n"},
        WriteCase{"blanks around names dropped", "[w]\n", " w ", " k ", "v", "[w]\nk=v\n"},
        WriteCase{"line feed in the value", "[w]\n", "w", "k", "a\nb", std::nullopt},
        WriteCase{"carriage return in the key", "[w]\n", "w", "k\r", "v", std::nullopt},
        WriteCase{"line feed in the section", "[w]\n", "w\n", "k", "v", std::nullopt},
        WriteCase{"bracket in the section", "[w]\n", "w]x", "k", "v", std::nullopt},
        WriteCase{"equals in the key", "[w]\n", "w", "k=j", "v", std::nullopt},
        WriteCase{"key starting with a semicolon", "[w]\n", "w", ";k", "v", std::nullopt},
        WriteCase{"key starting with a bracket", "[w]\n", "w", "[k", "v", std::nullopt},
        WriteCase{"empty section", "[w]\n", "", "k", "v", std::nullopt},
        WriteCase{"blank key", "[w]\n", "w", "  ", "v", std::nullopt}));

}  // namespace
}  // namespace platform
