// The options for typed keys, the screenshot and the scale of desktop windows.
#include <gtest/gtest.h>

#include "host/command_line.h"

namespace kova {
namespace {

Options parsed(const std::vector<std::string>& args) {
    auto result = parse_command_line(args, "", false);
    EXPECT_TRUE(std::holds_alternative<Options>(result));
    return std::holds_alternative<Options>(result) ? std::get<Options>(result) : Options{};
}

struct KeysCase {
    std::string written;
    std::string typed;
};

class KeysOption : public ::testing::TestWithParam<KeysCase> {};

TEST_P(KeysOption, ResolvesEnterAndBackslash) {
    EXPECT_EQ(parsed({"--keys", GetParam().written, "prog.img"}).keys, GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(Escapes, KeysOption,
                         ::testing::Values(KeysCase{"abc", "abc"}, KeysCase{"42\\r", "42\r"},
                                           KeysCase{"a\\\\r", "a\\r"},  // a backslash, then r
                                           KeysCase{"C:\\x", "C:\\x"},  // other escapes stay
                                           KeysCase{"end\\", "end\\"}, KeysCase{"", ""}));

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
                         [](const auto& param_info) {
                             return "Written" + std::to_string(param_info.index);
                         });

TEST(DisplayOptions, ScaleDefaultsToChosenByTheDisplayAndNeedsAValue) {
    EXPECT_EQ(parsed({"prog.img"}).scale, 0);
    EXPECT_TRUE(std::holds_alternative<OptionError>(parse_command_line({"--scale"}, "", false)));
}

}  // namespace
}  // namespace kova
