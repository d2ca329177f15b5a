// Reading --keys escapes and --script files: good steps, and damaged lines reported with
// their numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/user/scripted_input.h"

namespace platform {
namespace {

TEST(ScriptedInput, EscapesOfKeys) {
    EXPECT_EQ(unescape_keys(R"(a\rb\tc\ed\bf\\g\q)"),
              "a\rb\tc\x1b"
              "d\bf\\g\\q");
    EXPECT_EQ(unescape_keys("end\\"), "end\\");
}

TEST(ScriptedInput, StepsOfAScript) {
    auto parsed = parse_script(
        "# a form\n"
        "\n"
        "type a\\tb\n"
        "  key Shift+Tab\r\n"
        "click 4 2\n"
        "dblclick 7\n"
        "clickat 10 -3\n"
        "close\n");
    ASSERT_TRUE(std::holds_alternative<std::deque<ScriptStep>>(parsed));
    const auto& steps = std::get<std::deque<ScriptStep>>(parsed);
    ASSERT_EQ(steps.size(), 8u);
    using Kind = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, Kind::Character);
    EXPECT_EQ(steps[1].ch, '\t');
    EXPECT_EQ(steps[2].line, 3);
    EXPECT_EQ(steps[3].kind, Kind::Key);
    EXPECT_EQ(steps[3].key, VK_TAB);
    EXPECT_TRUE(steps[3].shift);
    EXPECT_EQ(steps[3].line, 4);
    EXPECT_EQ(steps[4].kind, Kind::Click);
    EXPECT_EQ(steps[4].control, 4);
    EXPECT_EQ(steps[4].item, 2);
    EXPECT_EQ(steps[5].kind, Kind::DoubleClick);
    EXPECT_EQ(steps[5].item, 0);
    EXPECT_EQ(steps[6].kind, Kind::ClickAt);
    EXPECT_EQ(steps[6].at.y, -3);
}

struct DamagedScript {
    const char* name;
    const char* text;
    int line;
    const char* reason;
};

void PrintTo(const DamagedScript& c, std::ostream* os) {
    *os << c.name;
}

class DamagedScripts : public ::testing::TestWithParam<DamagedScript> {};

TEST_P(DamagedScripts, NameTheLineAndWhy) {
    auto parsed = parse_script(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed));
    const ScriptError& error = std::get<ScriptError>(parsed);
    EXPECT_EQ(error.line, GetParam().line);
    EXPECT_EQ(error.reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedScripts,
    ::testing::Values(
        DamagedScript{"UnknownStep", "close\njump 3\n", 2, "no step is called jump"},
        DamagedScript{"TypeWithoutText", "type\n", 1, "type needs the text to type"},
        DamagedScript{"UnknownKey", "key F13\n", 1, "no key is called F13"},
        DamagedScript{"KeyWithoutName", "key\n", 1, "key needs one key name"},
        DamagedScript{"ClickWithoutControl", "# x\nclick\n", 2,
                      "click needs a control number and may have an item number"},
        DamagedScript{"ClickOfText", "dblclick ok\n", 1,
                      "dblclick needs a control number and may have an item number"},
        DamagedScript{"ClickTooManyWords", "click 1 2 3\n", 1,
                      "click needs a control number and may have an item number"},
        DamagedScript{"ControlOutOfRange", "click 99\n", 1, "no control has that number"},
        DamagedScript{"ItemZero", "click 3 0\n", 1, "items count from 1"},
        DamagedScript{"ClickAtOneNumber", "clickat 5\n", 1, "clickat needs x and y"},
        DamagedScript{"ClickAtHalfNumber", "clickat 5 6x\n", 1, "clickat needs x and y"},
        DamagedScript{"CloseWithMore", "close now\n", 1, "close takes nothing more"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform
