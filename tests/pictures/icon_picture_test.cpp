// The icon picture of the minimised main window: the chosen icon file's first image drawn
// upright in the icon area, the module's icon without one, what a missing, vanished, cut
// or oversized file does, and the screenshot of a minimised window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/pictures/icon_bytes.h"
#include "tests/pictures/picture_program.h"

namespace kova::testing {
namespace {

using namespace platform;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCaptionBlue = RGB(0, 0, 0xA8);  // the module icon's caption

class IconPicture : public PictureProgram {
  protected:
    void start_with(const std::string& program,
                    const std::vector<std::uint8_t>& icon = icon_file()) {
        icon_path_ = write_temp_file(icon, ".ico");
        start(".variables 16\n.var A double 0\n.var B double 8\n" + program +
                  "\nspin:\n999 OP_GOTO spin\n",
              {{"ICONFILE", icon_path_}});
    }
    void minimise() {
        session_.user().CloseWindow(main());
        session_.run_at_most(100);
    }
    COLORREF icon_at(int x, int y) { return session_.user().icon_area_of(main())->pixel(x, y); }
    COLORREF desktop() { return session_.user().GetSysColor(COLOR_BACKGROUND); }

    std::string icon_path_;
};

TEST_F(IconPicture, TheFirstImageIsDrawnUprightAndAMissingFileKeepsIt) {
    start_with(
        R"(10 OP_LET A ["ICONFILE" FN_SET_ICON_PICTURE] | OP_LET B ["no such.ico" FN_SET_ICON_PICTURE])");
    EXPECT_EQ(number(0), -1);
    EXPECT_EQ(number(8), 0);
    minimise();
    ASSERT_TRUE(session_.user().IsIconic(main()));
    EXPECT_EQ(icon_at(0, 0), kBlue);
    EXPECT_EQ(icon_at(1, 0), kWhite);  // the mask is not used here
    EXPECT_EQ(icon_at(0, 1), kRed);
    EXPECT_EQ(icon_at(1, 1), kGreen);
    EXPECT_EQ(icon_at(2, 0), desktop());
    EXPECT_EQ(icon_at(31, 31), desktop());
    EXPECT_EQ(session_.messages(), "");
}

TEST_F(IconPicture, WithoutOneTheModuleIconShowsAndTheScreenshotIsTheIconArea) {
    start_with("10 OP_LET A [1]");
    minimise();
    EXPECT_EQ(icon_at(2, 2), RGB(0, 0, 0));
    EXPECT_EQ(icon_at(5, 5), kCaptionBlue);
    EXPECT_EQ(icon_at(0, 0), desktop());
    const std::string shot = ::testing::TempDir() + "kova_icon_screenshot.png";
    ASSERT_TRUE(session_.rt().platform.write_screenshot(main(), shot));
    std::ifstream png(shot, std::ios::binary);
    std::string head(24, '\0');
    png.read(head.data(), 24);
    // The PNG's header chunk: 32 x 32.
    EXPECT_EQ(head.substr(1, 3), "PNG");
    EXPECT_EQ(static_cast<unsigned char>(head[19]), 32);
    EXPECT_EQ(static_cast<unsigned char>(head[23]), 32);
    std::filesystem::remove(shot);
}

struct IconFailure {
    std::string name;
    std::vector<std::uint8_t> bytes;  // none: the file vanished after it was chosen
    std::string message;              // the box, or none
    bool module_icon = false;         // the default icon shows
};

void PrintTo(const IconFailure& c, std::ostream* out) {
    *out << c.name;
}

class IconFailures : public IconPicture, public ::testing::WithParamInterface<IconFailure> {};

std::vector<std::uint8_t> with_image_size(std::uint32_t size) {
    auto bytes = icon_file();
    for (int i = 0; i < 4; ++i)
        bytes[14 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
    return bytes;
}

std::vector<std::uint8_t> cut_short() {
    auto bytes = icon_file();
    bytes.resize(bytes.size() - 1);
    return bytes;
}

TEST_P(IconFailures, ShowTheirBoxOrTheDefaultIcon) {
    const IconFailure& c = GetParam();
    start_with(R"(10 OP_LET A ["ICONFILE" FN_SET_ICON_PICTURE])",
               c.bytes.empty() ? icon_file() : c.bytes);
    if (c.bytes.empty()) std::filesystem::remove(icon_path_);
    minimise();
    const std::string message = c.message == "opening"
                                    ? "MessageBox [" + icon_path_ + "]: Error when opening file \n"
                                    : c.message;
    EXPECT_EQ(session_.messages(), message);
    EXPECT_EQ(icon_at(5, 5) == kCaptionBlue, c.module_icon);
    EXPECT_NE(icon_at(0, 0), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Files, IconFailures,
                         ::testing::Values(IconFailure{"vanished", {}, "opening", false},
                                           IconFailure{
                                               "image_above_256_mib", with_image_size(0x20000000),
                                               "MessageBox [Error]: GlobalReAlloc failed\n", false},
                                           IconFailure{"image_cut_short", cut_short(), "", true}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace kova::testing
