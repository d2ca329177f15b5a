// The options for typed keys and the screenshot.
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

}  // namespace
}  // namespace kova
