// PRINT USING formats applied to item lists, without a screen.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "screen/format_using.h"
#include "tests/expressions/expression_code.h"
#include "tests/support/case_names.h"

namespace kova::testing {
namespace {

using Item = std::variant<double, std::string>;

struct UsingCase {
    std::string format;
    std::vector<Item> items;
    std::string shown;
};

void PrintTo(const UsingCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.format) << " with " << c.items.size() << " items";
}

Bytes item_code(const std::vector<Item>& items) {
    Bytes code;
    for (const Item& item : items) {
        code = code + Bytes{0x45} +
               (std::holds_alternative<double>(item) ? number(std::get<double>(item))
                                                     : text(std::get<std::string>(item))) +
               end();
    }
    return code + Bytes{0x4E};  // the statement that follows
}

class FormatUsingTest : public ExpressionTest, public ::testing::WithParamInterface<UsingCase> {
  protected:
    std::string format_items(const UsingCase& c) {
        load(item_code(c.items));
        rt.loop.ProgramCounter = 0;
        std::string shown;
        const std::span format(reinterpret_cast<const std::uint8_t*>(c.format.data()),
                               c.format.size());
        FormatUsing(rt, format, [&](std::string_view piece) { shown += piece; });
        return shown;
    }
};

TEST_P(FormatUsingTest, ShowsTheItemsAsTheFormatSays) {
    const UsingCase& c = GetParam();
    EXPECT_EQ(format_items(c), c.shown);
    // Every item is used up, also when the format stopped early.
    EXPECT_EQ(rt.program.Code.byte(rt.loop.ProgramCounter), 0x4E);
}

const UsingCase kCases[] = {
    // Numeric fields: the width counts the # and the decimals, not the point.
    {"##.##", {3.14159}, "3.14"},
    {"###.##", {-2.5}, "-2.50"},
    {"###", {42.0}, " 42"},
    {"###", {123456.0}, "123456"},
    {"+###", {5.0}, "  +5"},
    {"+###", {-5.0}, "  -5"},
    {"#,###", {1234.0}, " 1,234"},
    {"#,###.##", {1234567.891}, "1,234,567.89"},
    {",+######", {-123456.0}, "-123,456"},
    {"+,###", {5.0}, "+  5"},
    {"**###", {12.0}, "***12"},
    {"$$###", {12.0}, "  $12"},
    {"*$###", {-7.0}, "**$-7"},
    {"#####", {1e7}, "1e+007"},
    // Exponent fields: E with three exponent digits.
    {"##.##^^^^", {1234.5}, "1.23E+003"},
    {"#.###^^^^", {-0.000123}, "-1.230E-004"},
    {"####^^^^", {5.0}, "5.000000E+000"},
    // String fields.
    {"\\  \\", {std::string("abcdef")}, "abcd"},
    {"\\  \\", {std::string("ab")}, "ab"},
    {"!", {std::string("xyz")}, "x"},
    {"!", {std::string("")}, ""},
    {"&", {std::string("whole text")}, "whole text"},
    // Literals and underscores.
    {"Total: ## units", {7.0}, "Total:  7 units"},
    {"_###", {3.0}, "# 3"},
    {"_!&", {std::string("s")}, "!s"},
    // One format for several items, and several fields in one format.
    {"## ", {1.0, 2.0, 3.0}, " 1  2  3 "},
    {"# & ", {1.0, std::string("a"), 2.0, std::string("b")}, "1 a 2 b "},
    // The items run out: the field and the rest of the format are not shown.
    {"## and ## end", {4.0}, " 4 and "},
    {"## & ##", {1.0, std::string("x"), 2.0, 3.0}, " 1 x  2 3 "},
    // A format without fields is shown once; the items are still taken.
    {"no fields", {1.0, 2.0}, "no fields"},
    {"", {1.0}, ""},
};

INSTANTIATE_TEST_SUITE_P(Formats, FormatUsingTest, ::testing::ValuesIn(kCases), CaseName());

TEST_F(ExpressionTest, FormatUsingWithoutItemsShowsNothing) {
    load(Bytes{0x4E});
    rt.loop.ProgramCounter = 0;
    std::string shown;
    const std::string format = "text ##";
    FormatUsing(rt, std::span(reinterpret_cast<const std::uint8_t*>(format.data()), format.size()),
                [&](std::string_view piece) { shown += piece; });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(rt.loop.ProgramCounter, 0u);
}

}  // namespace
}  // namespace kova::testing
