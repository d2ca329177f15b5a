// Reading --keys escapes, --answer and --menu lists and --script files: good steps, and
// damaged lines and items reported with their numbers and reasons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/user/scripted_input.h"
#include "tests/support/case_names.h"

namespace platform {
namespace {

TEST(ScriptedInput, EscapesOfKeys) {
    EXPECT_EQ(unescape_keys(R"(a\rb\tc\ed\bf\\g\q)"),
              "a\rb\tc\x1b"
              "d\bf\\g\\q");
    // A lone backslash at the end is kept as it is.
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
        "close\n"
        "answer  OK:my file.txt \n"
        "menu File > E&xit\n");
    // parse_script returns either the steps or a ScriptError.
    ASSERT_TRUE(std::holds_alternative<std::deque<ScriptStep>>(parsed));
    const auto& steps = std::get<std::deque<ScriptStep>>(parsed);
    // Comment and blank lines make no step. "type a\tb" makes one Character step per character
    // after unescaping: 'a', tab, 'b'. Those three plus seven one-step lines give 10.
    ASSERT_EQ(steps.size(), 10u);
    using Kind = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, Kind::Character);
    EXPECT_EQ(steps[1].ch, '\t');
    EXPECT_EQ(steps[2].line, 3);
    // Leading blanks and a CR LF ending are accepted. "Shift+Tab" becomes VK_TAB with shift set.
    EXPECT_EQ(steps[3].kind, Kind::Key);
    EXPECT_EQ(steps[3].key, VK_TAB);
    EXPECT_TRUE(steps[3].shift);
    EXPECT_EQ(steps[3].line, 4);
    EXPECT_EQ(steps[4].kind, Kind::Click);
    EXPECT_EQ(steps[4].control, 4);
    EXPECT_EQ(steps[4].item, 2);
    EXPECT_EQ(steps[5].kind, Kind::DoubleClick);
    // dblclick without an item number gives item 0.
    EXPECT_EQ(steps[5].item, 0);
    EXPECT_EQ(steps[6].kind, Kind::ClickAt);
    // clickat accepts negative coordinates.
    EXPECT_EQ(steps[6].at.y, -3);
    EXPECT_EQ(steps[8].kind, Kind::Answer);
    // Blanks around the answer are dropped, and blanks inside it are kept.
    EXPECT_EQ(steps[8].text, "OK:my file.txt");
    EXPECT_EQ(steps[9].kind, Kind::Menu);
    // The menu text is kept whole, including its '>' and '&'.
    EXPECT_EQ(steps[9].text, "File > E&xit");
    EXPECT_EQ(steps[9].line, 10);
}

struct ListedCase {
    const char* items;
    ScriptStep::Kind kind;
    const char* steps;   // the texts joined by '|'; "" when refused
    const char* reason;  // why refused
};

// Shows each case as the command-line option it models.
void PrintTo(const ListedCase& c, std::ostream* os) {
    *os << (c.kind == ScriptStep::Kind::Answer ? "--answer " : "--menu ")
        << ::testing::PrintToString(c.items);
}

class ListedItems : public ::testing::TestWithParam<ListedCase> {};

TEST_P(ListedItems, BecomeStepsOrAreRefusedWithAReason) {
    const ListedCase& c = GetParam();
    // listed_steps returns either the steps or the reason the list was refused.
    auto listed = listed_steps(c.kind, c.items);
    // An empty expected step list marks a case that must be refused.
    if (std::string(c.steps).empty()) {
        ASSERT_TRUE(std::holds_alternative<std::string>(listed));
        EXPECT_EQ(std::get<std::string>(listed), c.reason);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<std::deque<ScriptStep>>(listed));
    std::string texts;
    for (const ScriptStep& step : std::get<std::deque<ScriptStep>>(listed)) {
        EXPECT_EQ(step.kind, c.kind);
        // Joins the step texts with '|' so one string comparison checks all of them and their
        // order.
        texts += (texts.empty() ? "" : "|") + step.text;
    }
    EXPECT_EQ(texts, c.steps);
}

constexpr auto kAnswer = ScriptStep::Kind::Answer;
constexpr auto kMenu = ScriptStep::Kind::Menu;

// Answer items split at commas and are trimmed, so "1,7, 6 " gives 1|7|6. OK, Cancel and the
// prefixes are accepted in any case. Button ids must be 1 to 7, "0x1" is not read as a number, and
// one empty item refuses the whole list. Menu items keep their blanks, " File > Open " included,
// but a blank-only item counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListedItems,
    ::testing::Values(
        ListedCase{"1,7, 6 ", kAnswer, "1|7|6", ""},
        ListedCase{"OK:,ok,CANCEL,Ok:a b,select:[..],OPEN:x.dat", kAnswer,
                   "OK:|ok|CANCEL|Ok:a b|select:[..]|OPEN:x.dat", ""},
        ListedCase{"-1", kAnswer, "",
                   "no button has the id -1 (1 OK, 2 Cancel, 3 Abort, 4 Retry, "
                   "5 Ignore, 6 Yes, 7 No)"},
        ListedCase{"0", kAnswer, "",
                   "no button has the id 0 (1 OK, 2 Cancel, 3 Abort, 4 Retry, "
                   "5 Ignore, 6 Yes, 7 No)"},
        ListedCase{"1,65535", kAnswer, "",
                   "no button has the id 65535 (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 "
                   "Yes, 7 No)"},
        ListedCase{"1,", kAnswer, "", "an item is empty"},
        ListedCase{"1,,2", kAnswer, "", "an item is empty"},
        ListedCase{",", kAnswer, "", "an item is empty"},
        ListedCase{"Yes please", kAnswer, "",
                   "no message box or dialog takes the answer Yes please (a button id, OK, "
                   "Cancel, OK:NAME, select:ENTRY or open:ENTRY)"},
        ListedCase{"select:", kAnswer, "", "select: needs the entry as the list shows it"},
        ListedCase{"0x1", kAnswer, "",
                   "no message box or dialog takes the answer 0x1 (a button id, OK, Cancel, "
                   "OK:NAME, select:ENTRY or open:ENTRY)"},
        ListedCase{" File > Open ,#202", kMenu, " File > Open |#202", ""},
        ListedCase{"File, ", kMenu, "", "an item is empty"}),
    kova::testing::CaseName());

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

// Each damaged script must give a ScriptError naming the line and the reason.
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
        DamagedScript{"CloseWithMore", "close now\n", 1, "close takes nothing more"},
        DamagedScript{"AnswerWithoutItem", "answer  \n", 1, "answer needs an answer"},
        DamagedScript{"AnswerNoBoxTakes", "type x\nanswer 8\n", 2,
                      "no button has the id 8 (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 Ignore, 6 "
                      "Yes, 7 No)"},
        DamagedScript{"MenuWithoutChoice", "menu\n", 1, "menu needs a choice"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace platform
