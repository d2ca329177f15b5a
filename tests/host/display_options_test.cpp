// The options for scripted input (keys, answers, menu choices, script files), the
// screenshot and the scale of desktop windows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "host/command_line.h"
#include "tests/support/case_names.h"

namespace kova {
namespace {

Options parsed(const std::vector<std::string>& args) {
    auto result = parse_command_line(args, "", false);
    EXPECT_TRUE(std::holds_alternative<Options>(result));
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

// The scripted steps as text: keys as they are, an answer as <A:TEXT>, a choice <M:TEXT>,
// any other step as <step>.
std::string script_text(const Options& options) {
    using Kind = platform::ScriptStep::Kind;
    std::string text;
    for (const platform::ScriptStep& step : options.script) {
        if (step.kind == Kind::Character) {
            text += static_cast<char>(step.ch);
        } else if (!step.is_input()) {
            text += (step.kind == Kind::Answer ? "<A:" : "<M:") + step.text + ">";
        } else {
            text += "<step>";
        }
    }
    return text;
}

struct KeysCase {
    std::string written;
    std::string typed;
};

void PrintTo(const KeysCase& c, std::ostream* os) {
    *os << "written " << ::testing::PrintToString(c.written);
}

class KeysOption : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeysOption, ResolvesEnterAndBackslash) {
    EXPECT_EQ(script_text(parsed({"--keys", GetParam().written, "prog.img"})), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Escapes, KeysOption,
                         ::testing::Values(KeysCase{"abc", "abc"}, KeysCase{"42\\r", "42\r"},
                                           KeysCase{"a\\\\r", "a\\r"},  // a backslash, then r
                                           KeysCase{"C:\\x", "C:\\x"},  // other escapes stay
                                           KeysCase{"end\\", "end\\"}, KeysCase{"", ""}),
                         testing::CaseName());

TEST(ScriptOptions, FormOneQueueInTheOrderGiven) {
    const std::string script = ::testing::TempDir() + "kova_options_script.txt";
    std::ofstream(script) << "menu Go\nkey Esc\nanswer Cancel\n";
    const Options options = parsed({"--answer", "6,OK:x", "--keys", "a\\r", "--script", script,
                                    "--menu", "File>Open", "--keys", "\u00e9", "prog.img"});
    // Keys come in Windows-1252, as the program reads them.
    EXPECT_EQ(script_text(options), "<A:6><A:OK:x>a\r<M:Go><step><A:Cancel><M:File>Open>\xE9");
    EXPECT_EQ(options.script[5].line, 2);  // of the script file
    std::remove(script.c_str());
}

TEST(ScriptOptions, AScriptThatCannotBeReadOrHasADamagedLineIsAnError) {
    const std::string script = ::testing::TempDir() + "kova_options_damaged.txt";
    std::ofstream(script) << "type x\nanswer 9\n";
    const auto damaged = parse_command_line({"--script", script, "prog.img"}, "", false);
    ASSERT_TRUE(std::holds_alternative<OptionError>(damaged));
    EXPECT_EQ(std::get<OptionError>(damaged).message,
              "script line 2: no button has the id 9 (1 OK, 2 Cancel, 3 Abort, 4 Retry, 5 "
              "Ignore, 6 Yes, 7 No)");
    std::remove(script.c_str());
    const auto missing = parse_command_line({"--script", script, "prog.img"}, "", false);
    ASSERT_TRUE(std::holds_alternative<OptionError>(missing));
    EXPECT_EQ(std::get<OptionError>(missing).message, "cannot read the script " + script);
}

TEST(DisplayOptions, ScreenshotNamesItsFileAndBothNeedAValue) {
    const Options options = parsed({"--screenshot", "shot.png", "prog.img", "--keys"});
    EXPECT_EQ(options.screenshot, "shot.png");
    EXPECT_EQ(options.command_line, "prog.img --keys");  // after the program: its arguments
    EXPECT_TRUE(std::holds_alternative<OptionError>(parse_command_line({"--keys"}, "", false)));
    EXPECT_TRUE(
        std::holds_alternative<OptionError>(parse_command_line({"--screenshot"}, "", false)));
}

struct ScaleCase {
    std::string written;
    int scale;  // 0: refused
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << "written " << c.written;
}

class ScaleOption : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleOption, TakesOneToEightAndRefusesTheRest) {
    const auto result = parse_command_line({"--scale", GetParam().written, "prog.img"}, "", false);
    if (GetParam().scale == 0) {
        EXPECT_TRUE(std::holds_alternative<OptionError>(result));
    } else {
        ASSERT_TRUE(std::holds_alternative<Options>(result));
        EXPECT_EQ(std::get<Options>(result).scale, GetParam().scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ScaleOption,
                         ::testing::Values(ScaleCase{"1", 1}, ScaleCase{"8", 8}, ScaleCase{"3", 3},
                                           ScaleCase{"0", 0}, ScaleCase{"9", 0}, ScaleCase{"-2", 0},
                                           ScaleCase{"2x", 0}, ScaleCase{"", 0},
                                           ScaleCase{"99999999999", 0}),
                         testing::CaseName());

TEST(DisplayOptions, ScaleDefaultsToChosenByTheDisplayAndNeedsAValue) {
    EXPECT_EQ(parsed({"prog.img"}).scale, 0);
    EXPECT_TRUE(std::holds_alternative<OptionError>(parse_command_line({"--scale"}, "", false)));
}

}  // namespace
}  // namespace kova
